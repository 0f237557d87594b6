// Qt's own texts in Japanese: the translation is installed, and the locale
// that writes dates and sizes in Qt's dialogs is Japanese under a Japanese
// or C system locale.
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

using namespace kanaforge;

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void locale_data();
    void locale();
    void qtButtonsSpeakJapanese();
};

void TranslationsTest::locale_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QLocale::Language>("language");  // of the default locale afterwards
    QTest::newRow("C") << "C" << QLocale::Japanese;
    QTest::newRow("POSIX") << "POSIX" << QLocale::Japanese;
    QTest::newRow("Japanese") << "ja_JP" << QLocale::Japanese;
    QTest::newRow("German chosen by the user") << "de_DE" << QLocale::C;
}

void TranslationsTest::locale() {
    QFETCH(QString, system);
    QFETCH(QLocale::Language, language);
    QLocale::setDefault(QLocale::c());
    QCoreApplication& application = *QCoreApplication::instance();
    InstallJapaneseTexts(application, QLocale(system));
    QCOMPARE(QLocale().language(), language);
}

void TranslationsTest::qtButtonsSpeakJapanese() {
    QVERIFY(InstallJapaneseTexts(*QCoreApplication::instance(), QLocale::c()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("キャンセル"));
}

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
