// The main window at start-up and the enabled state of its commands after
// each kind of command.
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "MainWindowHarness.h"
#include "ui/Hints.h"
#include "ui/MemoText.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Every command whose enabled state the window manages.
const QStringList kCommands = {"MnuOpenFile",   "MnuOpenSelect",  "MnuOption",      "MnuExit",
                               "MnuContents",   "MnuKeyWord",     "MnuAbout",       "BtnHelp",
                               "BtnExit",       "MnuAddFile",     "MnuCreateRun",   "BtnRun",
                               "BtnSelect",     "MnuSelect",      "MnuEraseCreate", "BtnDelete",
                               "MnuDelete",     "MnuEraseSelect", "MnuSSaveSelect", "MnuAddSelect",
                               "MnuSelectEdit", "MnuSaveSelect"};

// These stay enabled in each row of the table below, whatever was opened or failed, so the rows
// start from this list and add to it.
const QStringList kAlways = {"MnuOpenFile", "MnuOpenSelect", "MnuOption", "MnuExit", "MnuContents",
                             "MnuKeyWord",  "MnuAbout",      "BtnHelp",   "BtnExit"};

}  // namespace

// Each test builds a fresh window, so no enabled state or text carries over from one row to the
// next. The two tests with a data function look controls up by object name, which makes those
// names part of what is tested.
class MainWindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void enabledCommands_data();
    void enabledCommands();
    void startTexts();
    void menuEntriesAndShortcuts();
    void hints_data();
    void hints();
    void showStatusAndFileInfo();
};

// A row is a small script: words separated by spaces, carried out in order by enabledCommands(),
// and the commands that must be enabled at the end. Those not listed must be disabled.
void MainWindowStateTest::enabledCommands_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("enabled");
    // Add, and Run by menu and by button. The two Run entries go together and need a model, while
    // Add needs only an opened input file.
    const QStringList run = {"MnuAddFile", "MnuCreateRun", "BtnRun"};
    // Commands that need at least one entry in the extraction list.
    const QStringList selectList = {"BtnDelete", "MnuDelete", "MnuEraseSelect", "MnuSSaveSelect",
                                    "MnuAddSelect"};
    QTest::newRow("start") << "" << kAlways;
    QTest::newRow("open cancelled") << "cancel" << kAlways;
    // The file was opened, so Add is possible, but nothing was learned from it and Run stays
    // disabled.
    QTest::newRow("open, no katakana") << "none" << kAlways + QStringList{"MnuAddFile"};
    // A file that could not be read leaves the window as at the start, so even Add stays disabled.
    QTest::newRow("open, missing file") << "missing" << kAlways;
    QTest::newRow("open, answered no") << "no" << kAlways + run;
    // Yes puts the four words into the extraction list, which enables the second group. After No
    // that list is still empty.
    QTest::newRow("open, answered yes") << "yes" << kAlways + run + selectList;
    QTest::newRow("open, then add") << "no add" << kAlways + run;
    // A run fills the list of generated names, and the commands that pick from it or erase it come
    // with that.
    QTest::newRow("open, then run")
        << "no run" << kAlways + run + QStringList{"BtnSelect", "MnuSelect", "MnuEraseCreate"};
}

void MainWindowStateTest::enabledCommands() {
    QFETCH(QString, steps);
    QFETCH(QStringList, enabled);
    MainWindowHarness h;
    // The "start" row has an empty script. Skipping empty parts makes the loop run zero times for
    // it.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "cancel") {
            h.platform.NextFileCancel();
            h.form.MnuOpenFile->trigger();
        } else if (step == "none") {
            h.OpenInput(h.form.MnuOpenFile, "ui_input_no_katakana.txt");
        } else if (step == "missing") {
            // Only a file name is queued here, and no dialog answer, because an unreadable file
            // never gets as far as the confirmation.
            h.platform.NextFileName(DataFile("ui_no_such_file.txt"));
            h.form.MnuOpenFile->trigger();
        } else if (step == "no") {
            h.OpenInput(h.form.MnuOpenFile, "ui_input_four_katakana_words.txt", PressNo);
        } else if (step == "yes") {
            h.OpenInput(h.form.MnuOpenFile, "ui_input_four_katakana_words.txt", PressYes);
        } else if (step == "add") {
            // This step has to follow one that opened a file, since trigger() does nothing on a
            // disabled action.
            h.OpenInput(h.form.MnuAddFile, "ui_add_overlapping_words.txt", PressNo);
        } else if (step == "run") {
            h.form.MnuCreateRun->trigger();
        }
    }
    // Each command is checked both ways, enabled if listed and disabled if not. Enabled() answers
    // false for a name it cannot find, so the names must match the object names of the form.
    for (const QString& command : kCommands)
        QVERIFY2(h.Enabled(command) == enabled.contains(command), qPrintable(command));
}

void MainWindowStateTest::startTexts() {
    MainWindowHarness h;
    QCOMPARE(h.form.windowTitle(), QStringLiteral("Kanaforge"));
    QCOMPARE(h.form.size().width(), 632);
    // The height of the menu bar depends on the style and font in use, so it is taken off before
    // comparing with the fixed height of the rest.
    QCOMPARE(h.form.height() - h.form.menuWidget()->sizeHint().height(), 421);
    // Both lines are there from the start, with nothing after the sign until a file is known.
    QCOMPARE(MemoLines(*h.form.MemoFileInfo), QStringList({"入力ﾌｧｲﾙ名 > ", "抽出ﾌｧｲﾙ名 > "}));
    QCOMPARE(h.form.LblListSelect->text(), QStringLiteral("抽出リスト（全0件）"));
    QCOMPARE(h.form.Label1->text(), QStringLiteral("生成リスト　"));
    QCOMPARE(h.form.BtnSelect->text(), QStringLiteral(">> 抽出 >>"));
    QCOMPARE(h.form.BtnDelete->text(), QStringLiteral("　 削除 <<"));
    // Both mode buttons start released, so a click in a list neither extracts nor deletes at
    // first.
    QVERIFY(!h.form.BtnSelect->isChecked());
    QVERIFY(!h.form.BtnDelete->isChecked());
    QCOMPARE(h.form.StatusBar1->currentMessage(), QString());
    QVERIFY(h.form.CorpusWords.Empty());
    QVERIFY(h.form.FileWords.Empty());
    // Both lengths are 0 until a file has been analysed.
    QCOMPARE(h.form.NameModel.ModelMaxLength, 0);
    QCOMPARE(h.form.NameModel.InputMaxLength, 0);
    QVERIFY(h.form.Options.lengthMode == LengthMode::Variable);
    QVERIFY(h.form.Options.maxLengthSource == MaxLengthSource::Model);
    QCOMPARE(h.form.Options.fixedLength, 2);
    QCOMPARE(h.form.Options.customMaxLength, 2);
    QVERIFY(h.form.Random != nullptr);
    // The folder has to exist by the time the window is up, not only once something is saved.
    QVERIFY(QFileInfo(h.form.SelectFolder()).isDir());
    QCOMPARE(QFileInfo(h.form.SelectFolder()).fileName(), QStringLiteral("Select"));
}

void MainWindowStateTest::menuEntriesAndShortcuts() {
    MainWindowHarness h;
    // A separator is an action too and can be hidden, so both properties are checked.
    QVERIFY(h.form.N2->isSeparator() && h.form.N2->isVisible());
    QCOMPARE(h.form.MnuSaveSelect->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(h.form.MnuCreateRun->shortcut(), QKeySequence(Qt::Key_F9));
    // The extract and delete entries mirror modes that are on or off, hence checkable.
    QVERIFY(h.form.MnuSelect->isCheckable() && h.form.MnuDelete->isCheckable());
    QCOMPARE(h.form.MnuFile->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(h.form.MnuOpenFile->text(), QStringLiteral("開いて解析.."));
    QCOMPARE(h.form.MnuAbout->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A).."));
}

void MainWindowStateTest::hints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("statusText");
    // The Run button and the Run menu entry share this status text; only the button has a tooltip.
    const QString run = "解析結果に基づいて、ｶﾀｶﾅ文字列を自動作成します";
    QTest::newRow("BtnRun") << "BtnRun"
                            << "生成実行" << run;
    // The tooltip column is left empty for menu entries and is not compared, since hints() checks
    // only their status text.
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
    // A control without a hint: both texts must be empty, and the enter and leave part of the test
    // is skipped.
    QTest::newRow("ListCreate") << "ListCreate"
                                << ""
                                << "";
}

void MainWindowStateTest::hints() {
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    QFETCH(QString, statusText);
    MainWindowHarness h;
    // Actions are looked up first and end the test here, because the checks further down send
    // events to a widget and an action is none.
    if (auto* action = h.form.findChild<QAction*>(name)) {
        QCOMPARE(action->statusTip(), statusText);
        return;
    }
    auto* control = h.form.findChild<QWidget*>(name);
    // QVERIFY returns from the test when it fails, so the pointer is not used below if the name
    // was not found.
    QVERIFY(control != nullptr);
    QCOMPARE(control->toolTip(), tooltip);
    QCOMPARE(control->statusTip(), statusText);
    // Entering the control puts its long part into the status bar.
    if (!statusText.isEmpty()) {
        // The event is sent by hand, so no real mouse or visible window is needed. sendEvent()
        // delivers it before returning, and the status bar can be read at once.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
        QCOMPARE(h.form.StatusBar1->currentMessage(), statusText);
        // Leaving must clear the text again, or the hint would stay after the mouse has gone.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
        QCOMPARE(h.form.StatusBar1->currentMessage(), QString());
    }
}

void MainWindowStateTest::showStatusAndFileInfo() {
    MainWindowHarness h;
    ShowStatus(h.form, QStringLiteral("解析中です.."));
    QCOMPARE(h.form.StatusBar1->currentMessage(), QStringLiteral("解析中です.."));
    // An empty text is the way to clear the status bar.
    ShowStatus(h.form, QString());
    QCOMPARE(h.form.StatusBar1->currentMessage(), QString());
    // The fields hold full paths, while the memo shows only the file names.
    h.form.InputFileName = QStringLiteral("/home/user/文書/小説.txt");
    h.form.SelectFileName = QStringLiteral("/home/user/Select/名前.sel");
    ShowFileInfo(h.form);
    QCOMPARE(MemoLines(*h.form.MemoFileInfo),
             QStringList({"入力ﾌｧｲﾙ名 > 小説.txt", "抽出ﾌｧｲﾙ名 > 名前.sel"}));
    // A selection file name alone enables the plain save, even for an
    // empty extraction list.
    UpdateSelectCommands(h.form);
    QVERIFY(h.form.MnuSaveSelect->isEnabled());
    // Save As needs entries in the extraction list, which is empty here, whereas the plain save
    // needs only a file name to write to.
    QVERIFY(!h.form.MnuSSaveSelect->isEnabled());
}

QTEST_MAIN(MainWindowStateTest)
#include "MainWindowStateTest.moc"
