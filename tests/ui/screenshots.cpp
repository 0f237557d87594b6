// Saves pictures of the windows as PNG files for a person to look at: the
// main window before and after a Run (and with the romaji of the names),
// FormInput, FormAbout, the 「条件」 and 「ローマ字」 pages of FormOption, the help window,
// Qt's open-file dialog as the program prepares it, the progress of a long
// read (of a file and of a device) and a window made larger. Not a test of
// behaviour: it is built as its own program and run by the target
// "screenshots", never by ctest.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/DuringWork.h"
#include "support/MainWindowHarness.h"
#include "ui/FmAbout.h"
#include "ui/FmHelp.h"
#include "ui/FmOption.h"
#include "ui/QtPlatform.h"
#include "ui/Translations.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

void Save(QWidget& window, const QString& name) {
    QDir().mkpath(QStringLiteral(KANAFORGE_SCREENSHOT_DIR));
    const QString path = QStringLiteral(KANAFORGE_SCREENSHOT_DIR "/%1.png").arg(name);
    QVERIFY(window.grab().save(path));
}

}  // namespace

class Screenshots : public QObject {
    Q_OBJECT
private slots:
    // Qt's own dialogs as the program shows them.
    void initTestCase() { InstallJapaneseTexts(*QCoreApplication::instance(), QLocale::c()); }
    void windows();
    void openFileDialog();
    void longWorkAndLargerWindow();
};

void Screenshots::windows() {
    MainWindowHarness h;
    h.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.form));
    Save(h.form, QStringLiteral("main-start"));

    h.platform.NextFileName(DataFile("ui_input_four_katakana_words.txt"));
    h.platform.NextDialogAs<TFormInput>([](TFormInput& dialog) {
        Save(dialog, QStringLiteral("form-input"));
        return PressYes(dialog);
    });
    h.Trigger("MnuOpenFile");
    h.Trigger("MnuCreateRun");
    h.Trigger("MnuCreateRun");
    Save(h.form, QStringLiteral("main-after-run"));

    h.platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
        dialog.show();
        auto& pages = Child<QTabWidget>(dialog, QStringLiteral("PageControl1"));
        Save(dialog, QStringLiteral("form-option-length"));
        pages.setCurrentIndex(2);
        Save(dialog, QStringLiteral("form-option-conditions"));
        pages.setCurrentIndex(3);
        Child<QCheckBox>(dialog, QStringLiteral("CheckRomajiColumn")).setChecked(true);
        Save(dialog, QStringLiteral("form-option-romaji"));
        pages.setCurrentIndex(4);
        Save(dialog, QStringLiteral("form-option-input-file"));
        Child<QPushButton>(dialog, QStringLiteral("BtnOk")).click();
        return dialog.result();
    });
    h.Trigger("MnuOption");
    h.ListCreate().SetItemIndex(3);
    Save(h.form, QStringLiteral("main-romaji-column"));

    h.platform.NextDialogAs<TFormAbout>([](TFormAbout& dialog) {
        Save(dialog, QStringLiteral("form-about"));
        return int{QDialog::Accepted};
    });
    h.Trigger("MnuAbout");

    TFormHelp help;
    help.ShowTopic(10033);
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    Save(help, QStringLiteral("help-topic"));
    help.ShowIndex();
    Save(help, QStringLiteral("help-index"));
    QCOMPARE(h.platform.Unscripted(), 0);
}

void Screenshots::openFileDialog() {
    QtPlatform platform;
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        Save(*dialog, QStringLiteral("open-file-dialog"));
        dialog->reject();
    });
    FileDialogRequest request;
    request.title = QStringLiteral("解析のための入力ﾌｧｲﾙを開く");
    request.filter =
        QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|すべてのﾌｧｲﾙ (*.*)|*.*");
    request.initialDir = QStringLiteral(KANAFORGE_TEST_DATA);
    platform.OpenFileName(nullptr, request);
}

void Screenshots::longWorkAndLargerWindow() {
    MainWindowHarness h;
    h.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.form));
    h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt", PressYes);
    h.Trigger("MnuCreateRun");

    // A sparse file large enough to be caught a tenth of the way through.
    QTemporaryDir dir;
    QFile large(dir.filePath(QStringLiteral("large.txt")));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(qint64{4} << 30));
    large.close();
    const auto& bar = h.Find<QProgressBar>(QStringLiteral("BarWork"));
    const auto stop = [&h] { h.Find<QPushButton>(QStringLiteral("BtnStopWork")).click(); };
    {
        DuringWork reading(
            h, [&bar] { return bar.value() >= 100; },
            [&] {
                Save(h.form, QStringLiteral("main-reading-file"));
                stop();
            });
        h.platform.NextFileName(large.fileName());
        h.Trigger("MnuAddFile");
    }
    {
        const auto& amount = h.Find<QLabel>(QStringLiteral("LblWorkAmount"));
        DuringWork reading(
            h, [&amount] { return amount.text() != QStringLiteral("0.0 MB"); },
            [&] {
                Save(h.form, QStringLiteral("main-reading-device"));
                stop();
            });
        h.platform.NextFileName(QStringLiteral("/dev/zero"));
        h.Trigger("MnuAddFile");
    }

    h.form.resize(h.form.minimumSize() + QSize(260, 180));
    QTRY_COMPARE(h.form.size(), h.form.minimumSize() + QSize(260, 180));
    Save(h.form, QStringLiteral("main-larger"));
    QCOMPARE(h.platform.Unscripted(), 0);
}

QTEST_MAIN(Screenshots)
#include "screenshots.moc"
