// The list box of Shift-JIS entries, MergeIntoList, and the pieces of the
// platform layer that are plain functions.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "EncodeSjis.h"
#include "text/WordList.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/Platform.h"
#include "ui/SelectFolder.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using kanaforge::test::EncodeSjis;

namespace {

// Checks the list box that holds Shift-JIS entries, the merge into it, and small functions for
// file filters, hints, help contexts, file names and the selection folder. No main window is
// built; each test calls the function directly and compares the result. The merge, filter and hint
// tests take their cases from a data function of the same name. Word lists are written as
// QStringList and encoded here before they reach a list box, so comparisons are made on bytes and
// not on displayed text.
std::vector<std::string> Sjis(const QStringList& words) {
    std::vector<std::string> list;
    for (const QString& word : words) list.push_back(EncodeSjis(word));
    return list;
}

}  // namespace

class ListBoxAndPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void merge_data();
    void merge();
    void sortedBoxKeepsCollationOrder();
    void bytesSurviveDisplay();
    void fileFilter_data();
    void fileFilter();
    void hintParts_data();
    void hintParts();
    void helpContextOfNearestAncestor();
    void selectFolder();
};

void ListBoxAndPlatformTest::merge_data() {
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("expected");
    // The source alone may hold a word twice: ドイツ goes in once, and アメリカ is placed before it.
    QTest::newRow("into empty") << QStringList{} << QStringList{"ドイツ", "アメリカ", "ドイツ"}
                                << QStringList{"アメリカ", "ドイツ"};
    QTest::newRow("overlap") << QStringList{"カナダ", "ゼルダ"} << QStringList{"カナダ", "イタリア"}
                             << QStringList{"イタリア", "カナダ", "ゼルダ"};
    // The merge also cleans the target, even when the source brings nothing.
    QTest::newRow("target duplicates reduced")
        << QStringList{"カナダ", "カナダ"} << QStringList{} << QStringList{"カナダ"};
    // An empty string is an ordinary entry. It sorts before アイ and is subject to the same rule
    // against duplicates.
    QTest::newRow("empty entry stays one")
        << QStringList{"", "アイ"} << QStringList{"", "アイ"} << QStringList{"", "アイ"};
    // Letter case does not count but width does. "ABC" equals the "abc" already there and is
    // dropped; "ａｂｃ" is new, and "ＡＢＣ" then equals it and is dropped too.
    QTest::newRow("case ignored, first kept")
        << QStringList{"abc"} << QStringList{"ABC", "ａｂｃ", "ＡＢＣ"}
        << QStringList{"abc", "ａｂｃ"};
}

void ListBoxAndPlatformTest::merge() {
    QFETCH(QStringList, target);
    QFETCH(QStringList, source);
    QFETCH(QStringList, expected);
    // The argument true makes a box that keeps its entries in collation order; with false they
    // stay in the order given.
    SjisListBox list(true);
    list.SetEntries(Sjis(target));
    MergeIntoList(Sjis(source), list);
    QCOMPARE(list.Entries(), Sjis(expected));

    // A list box as the source gives the same.
    SjisListBox fromBox(false), into(true);
    // The source box is unsorted and keeps its duplicates, so the merge has to cope with both,
    // just as it does with a plain vector.
    fromBox.SetEntries(Sjis(source));
    into.SetEntries(Sjis(target));
    MergeIntoList(fromBox, into);
    QCOMPARE(into.Entries(), Sjis(expected));
}

void ListBoxAndPlatformTest::sortedBoxKeepsCollationOrder() {
    SjisListBox list(true);
    list.SetEntries(Sjis({"ドイツ", "カナダ", "カナダ"}));
    // SetEntries sorts but keeps equal entries. Only MergeIntoList removes them.
    QCOMPARE(list.Entries(), Sjis({"カナダ", "カナダ", "ドイツ"}));
    const int row = list.AddSorted(EncodeSjis("イタリア"));
    QCOMPARE(row, 0);
    // After イタリア went in at row 0 the list is イタリア, カナダ, カナダ, ドイツ. ゾロ belongs before ドイツ, so it
    // lands in row 3.
    QCOMPARE(list.AddSorted(EncodeSjis("ゾロ")), 3);
    // With two equal entries in rows 1 and 2, the first row is returned.
    QCOMPARE(list.IndexOf(EncodeSjis("カナダ")), 1);
    QCOMPARE(list.IndexOf(EncodeSjis("ナイ")), -1);
    // Starts at 1 because each entry is compared with the one before it. The test allows 0 because
    // equal neighbours are legal.
    for (int n = 1; n < list.Count(); ++n)
        QVERIFY(CompareWords(list.Bytes(n - 1), list.Bytes(n)) <= 0);
    list.SetItemIndex(2);
    QCOMPARE(list.ItemIndex(), 2);
    // Row -1 clears the selection and reads back as -1.
    list.SetItemIndex(-1);
    QCOMPARE(list.ItemIndex(), -1);
}

void ListBoxAndPlatformTest::bytesSurviveDisplay() {
    // Bytes that do not decode (a lone lead byte, half-width kana, an
    // unassigned pair) come back exactly as stored.
    const std::vector<std::string> odd = {std::string("\x83", 1), std::string("\xB1\xDE"),
                                          std::string("\x85\x40"), std::string()};
    // An unsorted box is used so that the entries come back in the order they were appended and
    // can be compared as a whole.
    SjisListBox list(false);
    for (const std::string& entry : odd) list.Append(entry);
    QCOMPARE(list.Entries(), odd);
    // Half-width kana are one byte each, so the two bytes of this entry show as two characters,
    // the letter and its voicing mark.
    QCOMPARE(list.item(1)->text(), QStringLiteral("ｱﾞ"));
}

void ListBoxAndPlatformTest::fileFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    // Each pattern is listed as written and then in the other letter case, for file systems that
    // tell them apart. The pattern in the description is replaced, not repeated, and *.* becomes
    // *, which also matches names without a dot.
    QTest::newRow("input files")
        << "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|すべてのﾌｧｲﾙ (*.*)|*.*"
        << "ﾃｷｽﾄﾌｧｲﾙ (*.TXT *.txt);;抽出ﾌｧｲﾙ (*.SEL *.sel);;すべてのﾌｧｲﾙ (*)";
    QTest::newRow("one choice") << "抽出ﾌｧｲﾙ (*.sel)|*.SEL"
                                << "抽出ﾌｧｲﾙ (*.SEL *.sel)";
    // Here the patterns are appended to a bare description. The semicolon between them becomes a
    // space, and each one is followed at once by its other case.
    QTest::newRow("no pattern in description") << "Text|*.txt;*.doc"
                                               << "Text (*.txt *.TXT *.doc *.DOC)";
}

void ListBoxAndPlatformTest::fileFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(ToQtFileFilter(filter), expected);
}

void ListBoxAndPlatformTest::hintParts_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortPart");
    QTest::addColumn<QString>("longPart");
    QTest::newRow("both") << "終了|Kanaforge を終了します"
                          << "終了"
                          << "Kanaforge を終了します";
    QTest::newRow("long only") << "|ﾌｧｲﾙ情報ﾌｨｰﾙﾄﾞ"
                               << ""
                               << "ﾌｧｲﾙ情報ﾌｨｰﾙﾄﾞ";
    QTest::newRow("tooltip only") << "2|"
                                  << "2"
                                  << "";
    // A hint without a bar serves as both the short and the long part.
    QTest::newRow("no bar") << "抽出ﾘｽﾄの内容を消去します"
                            << "抽出ﾘｽﾄの内容を消去します"
                            << "抽出ﾘｽﾄの内容を消去します";
    // Only the first bar divides the hint; later ones belong to the long part.
    QTest::newRow("second bar kept") << "a|b|c"
                                     << "a"
                                     << "b|c";
}

void ListBoxAndPlatformTest::hintParts() {
    QFETCH(QString, hint);
    QFETCH(QString, shortPart);
    QFETCH(QString, longPart);
    QCOMPARE(HintShortPart(hint), shortPart);
    QCOMPARE(HintLongPart(hint), longPart);
}

void ListBoxAndPlatformTest::helpContextOfNearestAncestor() {
    QWidget window;
    auto* page = new QWidget(&window);
    auto* control = new QWidget(page);
    SetHelpContext(&window, HelpOptionDialog);
    // Neither the control nor its page has a context yet, so the search climbs two levels to the
    // window.
    QCOMPARE(HelpContextOf(control), HelpOptionDialog);
    SetHelpContext(page, HelpLengthPage);
    // The page is nearer to the control than the window, so its context now wins.
    QCOMPARE(HelpContextOf(control), HelpLengthPage);
    QCOMPARE(HelpContextOf(nullptr), 0);
    // Only the part after the last slash remains, and an empty path gives an empty name.
    QCOMPARE(NamePart(QStringLiteral("/a/b/名前.sel")), QStringLiteral("名前.sel"));
    QCOMPARE(NamePart(QString()), QString());
}

void ListBoxAndPlatformTest::selectFolder() {
    QTemporaryDir exe, data;
    // Created beside the executable when missing.
    QCOMPARE(ChooseSelectFolder(exe.path(), data.path()), exe.path() + "/Select");
    // QTemporaryDir starts out empty, so the folder can only have been made by the call.
    QVERIFY(QFileInfo(exe.path() + "/Select").isDir());

    // A file of that name blocks the folder: the user's data folder is used.
    QTemporaryDir blocked;
    QFile file(blocked.path() + "/Select");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file only has to exist: a folder cannot be created under a name that a file already
    // uses.
    file.close();
    QCOMPARE(ChooseSelectFolder(blocked.path(), data.path()), data.path() + "/Select");
    // The fallback folder is created on demand as well, not just named.
    QVERIFY(QFileInfo(data.path() + "/Select").isDir());
}

QTEST_MAIN(ListBoxAndPlatformTest)
#include "ListBoxAndPlatformTest.moc"
