// The list box of Shift-JIS entries: its collation order, its selection,
// and what it shows for the bytes it keeps.
#include <QImage>
#include <QTest>

#include "support/SjisBytes.h"
#include "text/SjisCodec.h"
#include "text/WordList.h"
#include "ui/Fonts.h"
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
    void rowsShowTheirTextWhole_data();
    void rowsShowTheirTextWhole();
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

// Each row shows its name whole: as many pixel lines of it as its ink is
// tall, none cut by the row's edges or, in the first row, by the list's
// top edge. Only the top line of a mark (゛, ゜) may go where a font's
// marks reach above the row.
void SjisListBoxTest::rowsShowTheirTextWhole_data() {
    QTest::addColumn<int>("pixels");  // both the item height and the font size
    QTest::newRow("confirmation dialog") << 12;
    QTest::newRow("main window lists") << 16;
}

void SjisListBoxTest::rowsShowTheirTextWhole() {
    QFETCH(int, pixels);
    InstallFontSubstitutions();
    SjisListBox list(false);
    list.setFont(PixelFont(GothicFamily(), pixels));
    list.SetItemHeight(pixels);
    const struct {
        const char* name;
        bool marks;
    } rows[] = {{"アメリカ", false}, {"ガパヴ", true}, {"エニュ", false}, {"ポーズ", true}};
    for (const auto& row : rows) list.AddSorted(Sjis(QString::fromUtf8(row.name)));
    list.resize(120, 6 * pixels);
    list.setFocusPolicy(Qt::NoFocus);  // no focus frame around the current row
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.viewport()->grab().toImage();
    const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
    const auto inkOnLine = [&](int y) {
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != background) return true;
        return false;
    };
    const QFontMetrics metrics(list.font());
    for (const auto& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        const QRect rect = list.visualItemRect(list.item(list.IndexOf(Sjis(name))));
        int inkLines = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) inkLines += inkOnLine(y) ? 1 : 0;
        const int whole = metrics.tightBoundingRect(name).height();
        QVERIFY2(
            inkLines >= std::min(whole - (row.marks ? 1 : 0), pixels),
            qPrintable(QStringLiteral("%1: %2 of %3 lines").arg(name).arg(inkLines).arg(whole)));
    }
}

QTEST_MAIN(SjisListBoxTest)
#include "sjis_list_box_test.moc"
