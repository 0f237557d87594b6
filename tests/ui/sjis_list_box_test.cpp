// The list box of Shift-JIS entries: its collation order, its selection,
// and what it shows for the bytes it keeps.
#include <QTest>

#include "support/SjisBytes.h"
#include "text/SjisCodec.h"
#include "text/WordList.h"
#include "ui/SjisListBox.h"

using namespace kanaforge;
using namespace kanaforge::test;

class SjisListBoxTest : public QObject {
    Q_OBJECT
private slots:
    void sortedBoxKeepsCollationOrder();
    void bytesSurviveDisplay();
    void shownText_data();
    void shownText();
};

void SjisListBoxTest::sortedBoxKeepsCollationOrder() {
    SjisListBox list(true);
    list.SetEntries(SjisAll({"ドイツ", "カナダ", "カナダ"}));
    QCOMPARE(list.Entries(), SjisAll({"カナダ", "カナダ", "ドイツ"}));
    QCOMPARE(list.AddSorted(Sjis("イタリア")), 0);
    QCOMPARE(list.AddSorted(Sjis("ゾロ")), 3);
    QCOMPARE(list.IndexOf(Sjis("カナダ")), 1);
    QCOMPARE(list.IndexOf(Sjis("ナイ")), -1);
    for (int n = 1; n < list.Count(); ++n)
        QVERIFY(CompareWords(list.Bytes(n - 1), list.Bytes(n)) <= 0);
    list.SetItemIndex(2);
    QCOMPARE(list.ItemIndex(), 2);
    list.SetItemIndex(-1);
    QCOMPARE(list.ItemIndex(), -1);
}

void SjisListBoxTest::bytesSurviveDisplay() {
    // Bytes that do not decode (a lone lead byte, an unassigned pair) and
    // half-width kana come back exactly as stored.
    const std::vector<std::string> odd = {std::string("\x83", 1), std::string("\xB1\xDE"),
                                          std::string("\x85\x40"), std::string()};
    SjisListBox list(false);
    for (const std::string& entry : odd) list.Append(entry);
    QCOMPARE(list.Entries(), odd);
}

// The list shows what the command line prints for the same bytes: code page
// 932 as the engine decodes it, control codes as they are.
void SjisListBoxTest::shownText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("katakana") << QByteArray("\x83\x41\x83\x8A\x83\x58") << "アリス";
    QTest::newRow("half-width kana and mark") << QByteArray("\xB1\xDE") << "ｱﾞ";
    QTest::newRow("wave dash of code page 932") << QByteArray("\x81\x60") << "\uFF5E";
    QTest::newRow("circled one") << QByteArray("\x87\x40") << "\u2460";
    QTest::newRow("0x1A") << QByteArray("a\x1A") << QStringLiteral("a\u001A");
    QTest::newRow("0x1C") << QByteArray("a\x1C") << QStringLiteral("a\u001C");
    QTest::newRow("0x7F") << QByteArray("a\x7F") << QStringLiteral("a\u007F");
    QTest::newRow("lone lead byte") << QByteArray("\x83") << "\uFFFD";
}

void SjisListBoxTest::shownText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    SjisListBox list(false);
    list.Append(bytes.toStdString());
    QCOMPARE(list.item(0)->text(), shown);
    QCOMPARE(list.item(0)->text().toStdString(), SjisToUtf8(bytes.toStdString()));
}

QTEST_MAIN(SjisListBoxTest)
#include "sjis_list_box_test.moc"
