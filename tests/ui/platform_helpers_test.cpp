// The pieces of the platform layer that are plain functions: file filters,
// hints, help contexts, name parts and the selection folder.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/Platform.h"
#include "ui/SelectFolder.h"
#include "ui/SubProc.h"

using namespace kanaforge;

// Checks the helper functions of the user interface that need no dialog, by comparing what they
// return for given input. The text helpers are run over tables of rows, with each _data function
// feeding the test of the same name. The help lookup is tried on a small tree of widgets, and the
// folder choice on temporary directories whose contents change from step to step.
class PlatformHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void fileFilter_data();
    void fileFilter();
    void hintParts_data();
    void hintParts();
    void helpContextOfNearestAncestor();
    void namePart_data();
    void namePart();
    void selectFolder();
};

void PlatformHelpersTest::fileFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    // The input alternates descriptions and patterns, and the result joins the pairs with ";;".
    // Each pattern is listed in its given case first and then in the other, so that both spellings
    // match where file names are case sensitive. "*.*" becomes "*", since in a glob it would miss
    // names without a dot.
    QTest::newRow("input files")
        << "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|すべてのﾌｧｲﾙ (*.*)|*.*"
        << "ﾃｷｽﾄﾌｧｲﾙ (*.TXT *.txt);;抽出ﾌｧｲﾙ (*.SEL *.sel);;すべてのﾌｧｲﾙ (*)";
    QTest::newRow("one choice") << "抽出ﾌｧｲﾙ (*.sel)|*.SEL"
                                << "抽出ﾌｧｲﾙ (*.SEL *.sel)";
    // With no brackets in the description they are added, and the semicolon list becomes a list
    // separated by spaces.
    QTest::newRow("no pattern in description") << "Text|*.txt;*.doc"
                                               << "Text (*.txt *.TXT *.doc *.DOC)";
}

void PlatformHelpersTest::fileFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(ToQtFileFilter(filter), expected);
}

void PlatformHelpersTest::hintParts_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortPart");
    QTest::addColumn<QString>("longPart");
    QTest::newRow("both") << "終了|Kanaforge を終了します"
                          << "終了"
                          << "Kanaforge を終了します";
    QTest::newRow("long only") << "|ﾌｧｲﾙ情報ﾌｨｰﾙﾄﾞ"
                               << ""
                               << "ﾌｧｲﾙ情報ﾌｨｰﾙﾄﾞ";
    // The form the options dialog's bars use: a tool tip but no status text.
    QTest::newRow("tooltip only") << "2|"
                                  << "2"
                                  << "";
    // Without a bar character the whole text serves as both parts.
    QTest::newRow("no bar") << "抽出ﾘｽﾄの内容を消去します"
                            << "抽出ﾘｽﾄの内容を消去します"
                            << "抽出ﾘｽﾄの内容を消去します";
    // Only the first bar character divides the hint.
    QTest::newRow("second bar kept") << "a|b|c"
                                     << "a"
                                     << "b|c";
}

void PlatformHelpersTest::hintParts() {
    QFETCH(QString, hint);
    QFETCH(QString, shortPart);
    QFETCH(QString, longPart);
    QCOMPARE(HintShortPart(hint), shortPart);
    QCOMPARE(HintLongPart(hint), longPart);
}

void PlatformHelpersTest::helpContextOfNearestAncestor() {
    QWidget window;
    // Each widget belongs to its parent, so the window on the stack deletes both at the end.
    auto* page = new QWidget(&window);
    auto* control = new QWidget(page);
    SetHelpContext(&window, HelpOptionDialog);
    // Neither the control nor the page has a context yet, so the search climbs to the window.
    QCOMPARE(HelpContextOf(control), HelpOptionDialog);
    SetHelpContext(page, HelpLengthPage);
    // The page is nearer than the window, so its context now wins.
    QCOMPARE(HelpContextOf(control), HelpLengthPage);
    QCOMPARE(HelpContextOf(nullptr), 0);
}

void PlatformHelpersTest::namePart_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("folders") << "/home/user/文書/小説.txt"
                             << "小説.txt";
    QTest::newRow("no folder") << "名前.sel"
                               << "名前.sel";
    // An empty path gives an empty name.
    QTest::newRow("empty") << ""
                           << "";
}

void PlatformHelpersTest::namePart() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(NamePart(path), name);
}

// The steps build on each other: the Select folder made in the data directory by the first call
// stays there for the later ones.
void PlatformHelpersTest::selectFolder() {
    QTemporaryDir exe, data;
    // Never created beside the executable: the user's data folder is used.
    QCOMPARE(ChooseSelectFolder(exe.path(), data.path()), data.path() + "/Select");
    // Choosing must leave no trace beside the executable, while the fallback folder is created if
    // need be.
    QVERIFY(!QFileInfo::exists(exe.path() + "/Select"));
    QVERIFY(QFileInfo(data.path() + "/Select").isDir());

    // A folder brought along beside the executable (portable use) is used.
    QVERIFY(QDir(exe.path()).mkdir("Select"));
    // Both folders exist at this point, so this also shows that the one beside the executable
    // comes first.
    QCOMPARE(ChooseSelectFolder(exe.path(), data.path()), exe.path() + "/Select");

    // A file of that name blocks the folder: the user's data folder is used.
    QTemporaryDir blocked;
    // Opening for writing is enough to create the empty file, so the name exists but is not a
    // directory.
    QFile file(blocked.path() + "/Select");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(ChooseSelectFolder(blocked.path(), data.path()), data.path() + "/Select");
    QVERIFY(QFileInfo(data.path() + "/Select").isDir());
}

QTEST_MAIN(PlatformHelpersTest)
#include "platform_helpers_test.moc"
