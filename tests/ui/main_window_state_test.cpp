// The main window at start-up and the enabled state of its commands after
// each kind of command.
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "support/MainWindowHarness.h"
#include "ui/MemoText.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Every command whose enabled state the window manages.
const QStringList kCommands = {"MnuOpenFile",   "MnuOpenSelect",  "MnuOption",       "MnuExit",
                               "MnuContents",   "MnuKeyWord",     "MnuAbout",        "BtnHelp",
                               "BtnExit",       "MnuAddFile",     "MnuCreateRun",    "BtnRun",
                               "BtnSelect",     "MnuSelect",      "MnuEraseCreate",  "BtnDelete",
                               "MnuDelete",     "MnuEraseSelect", "MnuSSaveSelect",  "MnuAddSelect",
                               "MnuSelectEdit", "MnuSaveSelect",  "MnuCreateRunSeed"};

// The commands that stay enabled in every state tested here; each expected set below starts from
// them.
const QStringList kAlways = {"MnuOpenFile", "MnuOpenSelect", "MnuOption", "MnuExit", "MnuContents",
                             "MnuKeyWord",  "MnuAbout",      "BtnHelp",   "BtnExit"};

}  // namespace

// Each test, and each row of a data-driven one, opens a new MainWindowHarness. The steps of one
// row therefore never affect the next, and a row has to list every step that leads to its state.
class MainWindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void enabledCommands_data();
    void enabledCommands();
    void startTexts();
    void startState();
    void controlsFitEverySize_data();
    void controlsFitEverySize();
    void menuEntriesAndShortcuts();
    void hints_data();
    void hints();
    void showStatusAndFileInfo();
};

// The steps are words separated by spaces, run in order by enabledCommands. The second column is
// the complete set of enabled commands. MnuSelectEdit and MnuSaveSelect are in no row, since no
// step selects an entry or names a selection file.
void MainWindowStateTest::enabledCommands_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("enabled");
    const QStringList run = {"MnuAddFile", "MnuCreateRun", "MnuCreateRunSeed", "BtnRun"};
    const QStringList selectList = {"BtnDelete", "MnuDelete", "MnuEraseSelect", "MnuSSaveSelect",
                                    "MnuAddSelect"};
    QTest::newRow("start") << "" << kAlways;
    QTest::newRow("open cancelled") << "cancel" << kAlways;
    // A file without katakana still allows another file to be added, but there is nothing to
    // create names from, so the run commands stay disabled.
    QTest::newRow("open, no katakana") << "none" << kAlways + QStringList{"MnuAddFile"};
    QTest::newRow("open, missing file") << "missing" << kAlways;
    QTest::newRow("open, answered no") << "no" << kAlways + run;
    // Answering yes puts the words into the extraction list, which enables the commands that work
    // on its entries; answering no leaves that list empty.
    QTest::newRow("open, answered yes") << "yes" << kAlways + run + selectList;
    QTest::newRow("open, then add") << "no add" << kAlways + run;
    QTest::newRow("open, then run")
        << "no run" << kAlways + run + QStringList{"BtnSelect", "MnuSelect", "MnuEraseCreate"};
}

void MainWindowStateTest::enabledCommands() {
    QFETCH(QString, steps);
    QFETCH(QStringList, enabled);
    MainWindowHarness h;
    // The start row has no steps, so it checks the window as it opens.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "cancel") {
            // The answer is queued before the command is triggered, because the file dialog asks
            // for it while the command runs.
            h.platform.NextFileCancel();
            h.Trigger("MnuOpenFile");
        } else if (step == "none") {
            h.OpenInput("MnuOpenFile", "ui_input_no_katakana.txt");
        } else if (step == "missing") {
            h.platform.NextFileName(DataFile("ui_no_such_file.txt"));
            h.Trigger("MnuOpenFile");
        } else if (step == "no") {
            h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt", PressNo);
        } else if (step == "yes") {
            h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt", PressYes);
        } else if (step == "add") {
            h.OpenInput("MnuAddFile", "ui_add_overlapping_words.txt", PressNo);
        } else if (step == "run") {
            h.Trigger("MnuCreateRun");
        }
    }
    // Checks both directions: a listed command must be enabled and every other one in kCommands
    // disabled. A command missing from kCommands would go unchecked, even if a row named it.
    for (const QString& command : kCommands)
        QVERIFY2(h.Enabled(command) == enabled.contains(command), qPrintable(command));
}

void MainWindowStateTest::startTexts() {
    MainWindowHarness h;
    QCOMPARE(h.form.windowTitle(), QStringLiteral("Kanaforge"));
    // Both lines are there before any file is opened, each ending after its prefix and a space.
    QCOMPARE(MemoLines(h.FileInfo()), QStringList({"入力ﾌｧｲﾙ名 > ", "抽出ﾌｧｲﾙ名 > "}));
    QCOMPARE(h.ListSelectLabel(), QStringLiteral("抽出リスト（全0件）"));
    QCOMPARE(h.Find<QLabel>("Label1").text(), QStringLiteral("生成リスト　"));
    QCOMPARE(h.Button("BtnSelect").text(), QStringLiteral(">> 抽出 >>"));
    QCOMPARE(h.Button("BtnDelete").text(), QStringLiteral("　 削除 <<"));
    QVERIFY(!h.Button("BtnSelect").isChecked());
    QVERIFY(!h.Button("BtnDelete").isChecked());
    QCOMPARE(h.StatusText(), QString());
}

void MainWindowStateTest::startState() {
    MainWindowHarness h;
    QVERIFY(h.form.corpusWords().Empty());
    QVERIFY(h.form.fileWords().Empty());
    // With nothing analysed there is no longest name yet, so both lengths are 0.
    QCOMPARE(h.form.nameModel().ModelMaxLength, 0);
    QCOMPARE(h.form.nameModel().InputMaxLength, 0);
    QVERIFY(h.form.options().lengthMode == LengthMode::Variable);
    QVERIFY(h.form.options().maxLengthSource == MaxLengthSource::Model);
    QCOMPARE(h.form.options().fixedLength, 2);
    QCOMPARE(h.form.options().customMaxLength, 2);
    QVERIFY(h.form.inputFileName().isEmpty());
    QVERIFY(h.form.selectFileName().isEmpty());
    // isDir() is false for a path that does not exist, so this also requires the folder to be
    // present once the window is up.
    QVERIFY(QFileInfo(h.form.SelectFolder()).isDir());
    QCOMPARE(QFileInfo(h.form.SelectFolder()).fileName(), QStringLiteral("Select"));
}

// The window can grow from its smallest size, 632 × 421 below the menu bar;
// at every size nothing in it reaches past the client area or into another
// control, the mode buttons stay between the lists, the lists grow with the
// window and the two lines of file information show in full.
void MainWindowStateTest::controlsFitEverySize_data() {
    // The growth is added to the smallest size, so the last row gives a client area of 1187 × 754.
    // Its odd width cannot be split evenly between the two lists.
    QTest::addColumn<QSize>("grownBy");
    QTest::newRow("smallest") << QSize(0, 0);
    QTest::newRow("wider") << QSize(300, 0);
    QTest::newRow("taller") << QSize(0, 250);
    QTest::newRow("both, odd") << QSize(555, 333);
}

void MainWindowStateTest::controlsFitEverySize() {
    QFETCH(QSize, grownBy);
    MainWindowHarness h;
    h.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.form));
    const QSize smallest = h.form.minimumSize();
    QCOMPARE(smallest.width(), 632);
    // The minimum height of the window includes the menu bar, which is taken off to get the 421 of
    // the client area.
    QCOMPARE(smallest.height() - h.form.menuBar()->height(), 421);
    // A maximum size below the requested one would clamp the resize, and the growth checked below
    // would not be reached.
    QVERIFY(h.form.maximumSize().width() > smallest.width() + grownBy.width());
    // Taken before the resize as the base for the growth. This relies on the window opening at its
    // smallest size; otherwise the list would not grow by exactly grownBy.height().
    const QSize listAtSmallest = h.ListSelect().size();
    h.form.resize(smallest + grownBy);
    // The resize and the layout that follows may need the event loop, so both are waited for. The
    // geometry below is read only once the list has its new height.
    QTRY_COMPARE(h.form.size(), smallest + grownBy);
    QTRY_COMPARE(h.ListCreate().size().height(), listAtSmallest.height() + grownBy.height());

    // geometry() is relative to a control's parent, so comparing it with this rectangle and with
    // the other parts holds only while they are all direct children of the central widget.
    const QRect client = h.form.centralWidget()->rect();
    const QStringList parts = {"PnlLeft", "BtnSelect", "BtnDelete", "PnlRight", "Panel1"};
    for (const QString& name : parts) {
        const QRect area = h.Find<QWidget>(name).geometry();
        QVERIFY2(client.contains(area), qPrintable(name));
        for (const QString& other : parts) {
            if (other != name)
                QVERIFY2(!area.intersects(h.Find<QWidget>(other).geometry()),
                         qPrintable(name + " / " + other));
        }
    }
    // The mode buttons stand in the gap between the lists.
    const QRect left = h.Find<QWidget>("PnlLeft").geometry();
    const QRect right = h.Find<QWidget>("PnlRight").geometry();
    for (const char* name : {"BtnSelect", "BtnDelete"}) {
        const QRect button = h.Button(name).geometry();
        // QRect::right() is the last column inside the rectangle, so the strict comparisons mean
        // that button and list share no column.
        QVERIFY2(button.left() > left.right() && button.right() < right.left(), name);
    }
    // An odd sum leaves one list a pixel wider: grown by 555, the two share 1055 pixels as 527 and
    // 528.
    QVERIFY(std::abs(left.width() - right.width()) <= 1);
    // The lists take all the added width and the gap between them stays as it is: 500 pixels
    // together at the smallest size, 800 when the window is 300 wider.
    QCOMPARE(left.width() + right.width(), 2 * 250 + grownBy.width());
    QCOMPARE(right.right(), client.right());
    for (SjisListBox* list : {&h.ListCreate(), &h.ListSelect()}) {
        // Each list fills its panel to both sides and down to the bottom edge, so the panel sizes
        // checked above hold for the lists too.
        QCOMPARE(list->width(), list->parentWidget()->width());
        QCOMPARE(list->geometry().bottom(), list->parentWidget()->rect().bottom());
    }
    QTextEdit& memo = h.FileInfo();
    QCOMPARE(memo.width(), client.width());
    // The laid-out text must be no taller than the visible area, otherwise the second line would
    // be cut off or need scrolling.
    QVERIFY(memo.document()->size().height() <= memo.viewport()->height());
}

void MainWindowStateTest::menuEntriesAndShortcuts() {
    MainWindowHarness h;
    QVERIFY(h.Action("N2").isSeparator() && h.Action("N2").isVisible());
    QCOMPARE(h.Action("MnuSaveSelect").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(h.Action("MnuCreateRun").shortcut(), QKeySequence(Qt::Key_F9));
    // Triggering these entries switches a mode on or off, which works only while they are
    // checkable.
    QVERIFY(h.Action("MnuSelect").isCheckable() && h.Action("MnuDelete").isCheckable());
    QCOMPARE(h.Find<QMenu>("MnuFile").title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(h.Action("MnuOpenFile").text(), QStringLiteral("開いて解析.."));
    QCOMPARE(h.Action("MnuAbout").text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A).."));
}
void MainWindowStateTest::hints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("statusText");
    // Shared by BtnRun and MnuCreateRun, which start the same command and must show the same hint.
    const QString run = "解析結果に基づいて、ｶﾀｶﾅ文字列を自動作成します";
    QTest::newRow("BtnRun") << "BtnRun"
                            << "生成実行" << run;
    // In the rows for menu entries the tooltip column is only a placeholder; hints returns before
    // comparing it.
    QTest::newRow("MnuCreateRun") << "MnuCreateRun"
                                  << "" << run;
    QTest::newRow("BtnHelp") << "BtnHelp"
                             << "ﾍﾙﾌﾟ"
                             << "「ﾄﾋﾟｯｸの検索」の目次頁を開きます";
    QTest::newRow("BtnExit") << "BtnExit"
                             << "終了"
                             << "Kanaforge を終了します";
    QTest::newRow("BtnSelect")
        << "BtnSelect"
        << "抽出ﾓｰﾄﾞ切り替え"
        << "押下時、生成ﾘｽﾄの文字列をｸﾘｯｸすると、その文字列を抽出ﾘｽﾄに追加します";
    QTest::newRow("BtnDelete") << "BtnDelete"
                               << "削除ﾓｰﾄﾞ切り替え"
                               << "押下時、抽出ﾘｽﾄの文字列をｸﾘｯｸすると、その文字列を削除します";
    QTest::newRow("MemoFileInfo") << "MemoFileInfo"
                                  << ""
                                  << "ﾌｧｲﾙ情報ﾌｨｰﾙﾄﾞ";
    QTest::newRow("MnuSelect")
        << "MnuSelect"
        << ""
        << "ﾁｪｯｸ時、生成ﾘｽﾄの文字列をｸﾘｯｸすると、その文字列を抽出ﾘｽﾄに追加します";
    // The list has no hint at all: both texts must be empty, and the part with the enter and leave
    // events is skipped.
    QTest::newRow("ListCreate") << "ListCreate"
                                << ""
                                << "";
}

void MainWindowStateTest::hints() {
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    QFETCH(QString, statusText);
    MainWindowHarness h;
    // Menu entries are actions, not widgets, so they are looked up another way and only their
    // status tip is checked.
    if (name.startsWith("Mnu")) {
        QCOMPARE(h.Action(name).statusTip(), statusText);
        return;
    }
    QWidget* control = &h.Find<QWidget>(name);
    QCOMPARE(control->toolTip(), tooltip);
    QCOMPARE(control->statusTip(), statusText);
    // Entering the control puts its long part into the status bar.
    if (!statusText.isEmpty()) {
        // The events are sent directly, so the test does not depend on where the mouse is. On
        // Enter a Qt widget passes its status tip up to the window, and on Leave an empty one that
        // clears the status bar.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
        QCOMPARE(h.StatusText(), statusText);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
        QCOMPARE(h.StatusText(), QString());
    }
}

void MainWindowStateTest::showStatusAndFileInfo() {
    MainWindowHarness h;
    ShowStatus(h.form, QStringLiteral("解析中です.."));
    QCOMPARE(h.StatusText(), QStringLiteral("解析中です.."));
    // An empty text is how a caller takes its message away again.
    ShowStatus(h.form, QString());
    QCOMPARE(h.StatusText(), QString());

    h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt");
    h.platform.NextFileName(DataFile("sel_empty.sel"));
    h.Trigger("MnuOpenSelect");
    // The memo shows file names without their folder, and only the input line adds the encoding
    // that was detected.
    QCOMPARE(MemoLines(h.FileInfo()),
             QStringList({"入力ﾌｧｲﾙ名 > ui_input_four_katakana_words.txt (Shift-JIS)",
                          "抽出ﾌｧｲﾙ名 > sel_empty.sel"}));
    // A selection file name alone enables the plain save, even for an
    // empty extraction list.
    QVERIFY(h.Enabled("MnuSaveSelect"));
    // This command follows the entries and not the file name, so it stays disabled while the list
    // is empty.
    QVERIFY(!h.Enabled("MnuSSaveSelect"));
}

QTEST_MAIN(MainWindowStateTest)
#include "main_window_state_test.moc"
