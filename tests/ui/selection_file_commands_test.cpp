// The selection-file commands of the main window through the scripted
// platform: open, add, save and save under a new name, their questions,
// messages and failures, and a list that comes back after a restart.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <memory>

#include "support/ListFixtures.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

using Entries = std::vector<std::string>;

// Label and pattern are parted by a bar, the form the platform layer takes. The open, add and save
// requests are all compared with this one text.
const QString kSelFilter = "抽出ﾌｧｲﾙ (*.sel)|*.SEL";
// Asked before Open replaces a list that has entries. It concerns the list; the question about
// replacing a file on disk is kOverwriteQuestion.
const QString kReplaceQuestion =
    "抽出ﾘｽﾄの内容が、抽出ﾌｧｲﾙのﾃﾞｰﾀで上書きされますが、よろしいですか？";

// Second line of the file information, which shows the name of the selection file. value(1) gives
// an empty string when there is no such line, so a test fails on the comparison instead of reading
// out of range.
QString SelectLine(const MainWindowHarness& h) {
    return h.FileInfo().toPlainText().split('\n').value(1);
}

}  // namespace

// Each test builds a main window on the scripted platform, queues the answers and file names a
// command will need, triggers the command and then compares the list, the remembered file name,
// the menu states and the recorded questions and messages. The queueing has to come before the
// trigger, because the dialogs are answered while the command runs. Files the tests write go into
// dir_, while the fixtures are only read, through DataFile.
class SelectionFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh folder for every test function and row.
    void init() {
        // Assigning a new folder destroys the previous QTemporaryDir, which removes its folder and
        // the files in it, so a row never finds files from the row before.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void openAsksOnlyWithEntries_data();
    void openAsksOnlyWithEntries();
    void openLoadsTheLines_data();
    void openLoadsTheLines();
    void openFailureKeepsListAndName();
    void addMerges_data();
    void addMerges();
    void saveAsSuggestsAName_data();
    void saveAsSuggestsAName();
    void saveAsAsksBeforeOverwriting_data();
    void saveAsAsksBeforeOverwriting();
    void ctrlSAfterEraseWritesEmptyFile();
    void failedSavesKeepFileAndName();
    void savedListComesBackAfterRestart();

private:
    // Only builds the path and creates nothing, so it also serves for files that are meant to be
    // missing.
    QString Temp(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void SelectionFileCommandsTest::openAsksOnlyWithEntries_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    // The answer column has no effect in this row: with an empty list no question is expected, and
    // none is scripted.
    QTest::newRow("empty list") << QStringList{} << false << false << true;
    QTest::newRow("entries, No") << QStringList{"アリス"} << false << true << false;
    QTest::newRow("entries, Yes") << QStringList{"アリス"} << true << true << true;
}

void SelectionFileCommandsTest::openAsksOnlyWithEntries() {
    QFETCH(QStringList, before);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    MainWindowHarness h;
    SetSelectList(h, before);
    // An answer is queued only for rows that expect the question, and a file name only for rows
    // that get as far as the dialog, so the script holds just what the row should use up.
    if (asked) h.platform.NextAnswer(answer);
    const QString path = DataFile("sel_no_final_line_end.sel");
    if (opened) h.platform.NextFileName(path);
    h.Trigger("MnuOpenSelect");

    QVERIFY(h.platform.ScriptDone());
    QCOMPARE(h.platform.Unscripted(), 0);
    QCOMPARE(h.platform.questions.size(), std::size_t(asked ? 1 : 0));
    if (asked) QCOMPARE(h.platform.questions[0].text, kReplaceQuestion);
    // After No the command stops before the file dialog, so the list and the empty file name stay
    // as they were. The checks further down need a recorded dialog, and at(0) would throw without
    // one.
    if (!opened) {
        QVERIFY(h.platform.fileDialogs.empty());
        QCOMPARE(h.ListSelect().Entries(), SjisAll(before));
        QVERIFY(h.form.selectFileName().isEmpty());
        return;
    }
    const FileDialogRequest& request = h.platform.fileDialogs.at(0).request;
    QCOMPARE(request.title, QString("抽出ﾌｧｲﾙを開く"));
    QCOMPARE(request.filter, kSelFilter);
    QVERIFY(request.fileName.isEmpty());
    QCOMPARE(request.initialDir, h.form.SelectFolder());
    // In the Yes row アリス is gone: Open replaces the list and does not merge into it.
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アイ", "カ"}));
    QCOMPARE(h.form.selectFileName(), path);
    QCOMPARE(SelectLine(h), QString("抽出ﾌｧｲﾙ名 > sel_no_final_line_end.sel"));
    QVERIFY(h.StatusText().isEmpty());
    QVERIFY(h.platform.messages.empty());
}

// Open keeps what the file holds: blank lines become empty entries, which sort first, and a line
// held twice stays twice. Add treats repeated lines differently, as addMerges shows.
void SelectionFileCommandsTest::openLoadsTheLines_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty file") << "sel_empty.sel" << QStringList{};
    QTest::newRow("CR only") << "sel_cr_only_line_ends.sel" << QStringList{"", "アイ", "カ"};
    QTest::newRow("LF only") << "sel_lf_only_line_ends.sel" << QStringList{"", "アイ", "カ"};
    QTest::newRow("mixed, sorted")
        << "sel_mixed_line_ends.sel" << QStringList{"", "", "アイ", "カ", "キ", "ク", "ケ"};
    QTest::newRow("NUL ends the text") << "sel_nul_ends_text.sel" << QStringList{"アイ", "カ"};
    QTest::newRow("line held twice") << "sel_duplicate_line.sel" << QStringList{"ア", "カ", "カ"};
}

void SelectionFileCommandsTest::openLoadsTheLines() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, entries);
    MainWindowHarness h;
    OpenSelection(h, DataFile(fixture));

    QCOMPARE(h.ListSelect().Entries(), SjisAll(entries));
    QCOMPARE(h.ListSelectLabel(), QString("抽出リスト（全%1件）").arg(entries.size()));
    QCOMPARE(SelectLine(h), "抽出ﾌｧｲﾙ名 > " + fixture);
    // An empty file is still opened successfully. Its name is taken over and shown, and a message
    // tells the user that there was no data.
    const bool empty = entries.isEmpty();
    QCOMPARE(h.platform.Messages(),
             empty ? QStringList{"読みこんだ抽出ﾌｧｲﾙ中に、ﾃﾞｰﾀはありませんでした"} : QStringList{});
    // Save depends on having a file name, so it is enabled even for an empty list. The three
    // commands below depend on the list having entries.
    QVERIFY(h.Enabled("MnuSaveSelect"));
    QCOMPARE(h.Enabled("MnuAddSelect"), !empty);
    QCOMPARE(h.Enabled("MnuSSaveSelect"), !empty);
    QCOMPARE(h.Enabled("MnuEraseSelect"), !empty);
}

// A file that cannot be read must not become the target of the next save.
void SelectionFileCommandsTest::openFailureKeepsListAndName() {
    MainWindowHarness h;
    const QString good = DataFile("sel_no_final_line_end.sel");
    // The good file comes first so that there is a list and a name which the failed open could
    // wrongly replace.
    OpenSelection(h, good);
    const QString missing = Temp("missing.sel");
    OpenSelection(h, missing);

    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    // Only the path is looked for, which leaves the wording of the reason free.
    QVERIFY2(h.platform.messages[0].text.contains(missing),
             qPrintable(h.platform.messages[0].text));
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アイ", "カ"}));
    QCOMPARE(h.form.selectFileName(), good);
    QCOMPARE(SelectLine(h), QString("抽出ﾌｧｲﾙ名 > sel_no_final_line_end.sel"));
    QVERIFY(h.StatusText().isEmpty());
}

// Each row adds one file to the list opened from sel_duplicate_line.sel
// (ア, カ, カ).
void SelectionFileCommandsTest::addMerges_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");  // expected within the one message, if any
    // ア, カ, カ merged with アイ, カ gives ア, アイ, カ: the new line goes to its sorted place, and the カ
    // that was held twice is left once.
    QTest::newRow("new lines") << "sel_no_final_line_end.sel" << QStringList{"ア", "アイ", "カ"}
                               << "";
    // Adding the same file again brings no new line, yet the merge still reduces the two カ to one.
    QTest::newRow("lines held already")
        << "sel_duplicate_line.sel" << QStringList{"ア", "カ"} << "";
    // With nothing to merge the list is left alone, so both カ remain. The same holds for the
    // missing file below.
    QTest::newRow("empty file") << "sel_empty.sel" << QStringList{"ア", "カ", "カ"}
                                << "追加で読みこんた抽出ﾌｧｲﾙ中に、ﾃﾞｰﾀはありませんでした";
    QTest::newRow("missing file") << "sel_no_such_file.sel" << QStringList{"ア", "カ", "カ"}
                                  << "sel_no_such_file.sel";
}

void SelectionFileCommandsTest::addMerges() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    MainWindowHarness h;
    const QString opened = DataFile("sel_duplicate_line.sel");
    OpenSelection(h, opened);
    h.platform.NextFileName(DataFile(fixture));
    h.Trigger("MnuAddSelect");

    QCOMPARE(h.ListSelect().Entries(), SjisAll(entries));
    // Add never changes the target of the next save, which stays the file that was opened.
    QCOMPARE(h.form.selectFileName(), opened);
    // back() picks the request made by Add, whatever was recorded while the first file was opened.
    const FileDialogRequest& request = h.platform.fileDialogs.back().request;
    QCOMPARE(request.title, QString("抽出ﾌｧｲﾙを追加で開く"));
    QCOMPARE(request.filter, kSelFilter);
    // Where the last selection file was opened.
    QCOMPARE(request.initialDir, QFileInfo(opened).absolutePath());
    if (message.isEmpty()) {
        QVERIFY(h.platform.messages.empty());
    } else {
        QCOMPARE(h.platform.messages.size(), std::size_t(1));
        QVERIFY2(h.platform.messages[0].text.contains(message),
                 qPrintable(h.platform.messages[0].text));
    }
    // Checked for every row, the missing file included: a failed read must also put the normal
    // cursor back.
    QCOMPARE(h.platform.cursorChanges.front(), ScreenCursor::Hourglass);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QVERIFY(h.StatusText().isEmpty());
    QCOMPARE(h.ListSelectLabel(), QString("抽出リスト（全%1件）").arg(entries.size()));
}

// The suggestion is the name of the opened input file with its ending changed to .sel, or a fixed
// name when there is no input. Files added later do not alter it.
void SelectionFileCommandsTest::saveAsSuggestsAName_data() {
    QTest::addColumn<QStringList>("inputs");  // Open, then Add of each further file
    QTest::addColumn<QString>("suggestion");
    QTest::newRow("no input file") << QStringList{} << "新規抽出.sel";
    QTest::newRow("after Open") << QStringList{"options_katakana_words.txt"}
                                << "options_katakana_words.sel";
    QTest::newRow("after Open and Add")
        << QStringList{"options_katakana_words.txt", "sel_second_input.txt"}
        << "options_katakana_words.sel";
}

void SelectionFileCommandsTest::saveAsSuggestsAName() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, suggestion);
    MainWindowHarness h;
    for (qsizetype n = 0; n < inputs.size(); ++n) {
        // The first input is opened and each further one added, which is how the third row gets
        // two inputs.
        h.OpenInput(n == 0 ? "MnuOpenFile" : "MnuAddFile", inputs[n], PressYes);
    }
    SetSelectList(h, {"アリス"});
    // Cancelling is enough, as only the request is of interest. It must also leave the file name
    // empty and ask nothing.
    h.platform.NextFileCancel();
    h.Trigger("MnuSSaveSelect");

    const FileDialogRequest& request = h.platform.fileDialogs.back().request;
    QCOMPARE(h.platform.fileDialogs.back().kind, ScriptedPlatform::FileDialogKind::Save);
    QCOMPARE(request.fileName, suggestion);
    QVERIFY(request.title.isEmpty());
    QCOMPARE(request.filter, kSelFilter);
    QCOMPARE(request.initialDir, h.form.SelectFolder());
    QVERIFY(h.form.selectFileName().isEmpty());
    QVERIFY(h.platform.questions.empty());
}

void SelectionFileCommandsTest::saveAsAsksBeforeOverwriting_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("new file") << false << false << true;
    QTest::newRow("existing file, Yes") << true << true << true;
    QTest::newRow("existing file, No") << true << false << false;
}

void SelectionFileCommandsTest::saveAsAsksBeforeOverwriting() {
    QFETCH(bool, exists);
    QFETCH(bool, answer);
    QFETCH(bool, written);
    MainWindowHarness h;
    const QString path = Temp("names.sel");
    // Differs from the list to be saved, so the bytes on disk tell whether the file was replaced.
    const QByteArray old = CrLfLines({"ムカシ"});
    if (exists) WriteBytes(path, old);
    // Given out of order and with an empty entry, to show that the file comes out sorted and that
    // the empty entry is kept as a blank line of its own.
    SetSelectList(h, {"ボブ", "アリス", ""});
    h.platform.NextFileName(path);
    if (exists) h.platform.NextAnswer(answer);
    h.Trigger("MnuSSaveSelect");

    QVERIFY(h.platform.ScriptDone());
    QCOMPARE(h.platform.fileDialogs.size(), std::size_t(1));
    QCOMPARE(h.platform.questions.size(), std::size_t(exists ? 1 : 0));
    if (exists) QCOMPARE(h.platform.questions[0].text, kOverwriteQuestion);
    if (written) {
        QCOMPARE(ReadBytes(path), CrLfLines({"", "アリス", "ボブ"}));
        QCOMPARE(h.form.selectFileName(), path);
        QCOMPARE(SelectLine(h), QString("抽出ﾌｧｲﾙ名 > names.sel"));
        QVERIFY(h.Enabled("MnuSaveSelect"));
    } else {
        // No leaves the old bytes in place, and the refused path does not become the file name, so
        // Save stays disabled.
        QCOMPARE(ReadBytes(path), old);
        QVERIFY(h.form.selectFileName().isEmpty());
        QVERIFY(!h.Enabled("MnuSaveSelect"));
    }
    QVERIFY(h.platform.messages.empty());
}

void SelectionFileCommandsTest::ctrlSAfterEraseWritesEmptyFile() {
    MainWindowHarness h;
    const QString path = Temp("kept.sel");
    WriteBytes(path, CrLfLines({"アリス", "ボブ"}));
    OpenSelection(h, path);
    // Erasing empties the list but not the file name, so the save that follows still has a target
    // and needs no dialog.
    h.Trigger("MnuEraseSelect");
    h.form.show();
    // A shortcut is only delivered to a window that is active, so the key press has to wait for
    // this.
    QVERIFY(QTest::qWaitForWindowActive(&h.form));
    QTest::keySequence(&h.form, QKeySequence(QStringLiteral("Ctrl+S")));

    // An empty list is written as zero bytes, without even a line end.
    QCOMPARE(ReadBytes(path), QByteArray());
    // Save writes to the file already open without asking, unlike saving under a new name to an
    // existing file.
    QVERIFY(h.platform.questions.empty());
    QVERIFY(h.platform.messages.empty());
    QCOMPARE(h.form.selectFileName(), path);
    QCOMPARE(h.Find<QStatusBar>("StatusBar1").currentMessage(), QStringLiteral("保存しました"));
}

// Neither a save under a new name into a missing folder nor a save cut off
// half-way (a file size limit stands in for a full disk) changes the file
// or the file name; both are reported.
void SelectionFileCommandsTest::failedSavesKeepFileAndName() {
    MainWindowHarness h;
    const QString path = Temp("kept.sel");
    const QByteArray old = CrLfLines({"アリス", "ボブ"});
    WriteBytes(path, old);
    OpenSelection(h, path);
    QStringList many;
    // Each name takes at least 17 bytes in the file (seven two-byte kana, a digit and the line
    // end), so 200 of them need 3400 or more, far beyond the limit of 100 set below.
    for (int n = 0; n < 200; ++n) many << QString("アレクサンドル%1").arg(n);
    SetSelectList(h, many);

    const QString nowhere = Temp("no-such-folder/new.sel");
    h.platform.NextFileName(nowhere);
    h.Trigger("MnuSSaveSelect");
    QCOMPARE(h.platform.messages.size(), std::size_t(1));
    QVERIFY2(h.platform.messages[0].text.contains(nowhere),
             qPrintable(h.platform.messages[0].text));
    // The failed path must not be taken over; the Save further down relies on the name still being
    // kept.sel.
    QCOMPARE(h.form.selectFileName(), path);
    QCOMPARE(SelectLine(h), QString("抽出ﾌｧｲﾙ名 > kept.sel"));

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit applies to the whole process, so it is lifted straight after the command and
    // before any check: a failing QCOMPARE returns at once and would leave it in force for later
    // writes.
    h.Trigger("MnuSaveSelect");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(h.platform.messages.size(), std::size_t(2));
    QVERIFY2(h.platform.messages[1].text.contains(path), qPrintable(h.platform.messages[1].text));
    QVERIFY(h.Find<QStatusBar>("StatusBar1").currentMessage() != QStringLiteral("保存しました"));
    // The old content must be whole, not cut at 100 bytes, so a failed save may not touch the file
    // itself.
    QCOMPARE(ReadBytes(path), old);
    // Hidden files are listed too, so that a half-written temporary file left behind would be
    // noticed.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.sel"});
}

// Names generated, clicked into the extraction list, one of them edited,
// saved; after a restart the file opens with the same entries in the same
// order.
void SelectionFileCommandsTest::savedListComesBackAfterRestart() {
    const QString path = Temp("names.sel");
    // Declared outside the block so that it outlives the first window, which is destroyed at the
    // end of the block before the second one is built.
    Entries kept;
    {
        MainWindowHarness h;
        h.form.show();
        h.OpenInput("MnuOpenFile", "options_katakana_words.txt");
        h.Trigger("MnuCreateRun");
        h.Button("BtnSelect").click();
        SjisListBox& created = h.ListCreate();
        for (int row : {0, 7, 19}) {
            // visualItemRect is relative to the viewport, so a row out of view would give a point
            // outside it and the click would miss. Scrolling comes first for that reason.
            created.scrollToItem(created.item(row));
            QTest::mouseClick(created.viewport(), Qt::LeftButton, {},
                              created.visualItemRect(created.item(row)).center());
        }
        // The names are generated, so the test does not count on three different ones; one entry
        // is enough for the edit.
        QVERIFY(h.ListSelect().Count() >= 1);
        h.ListSelect().SetItemIndex(0);
        h.platform.NextInput("ハンドメイド");
        h.Trigger("MnuSelectEdit");
        h.platform.NextFileName(path);
        h.Trigger("MnuSSaveSelect");
        QVERIFY(h.platform.messages.empty());
        // Taken after the edit and the save, so it holds the order that the reopened file must
        // reproduce.
        kept = h.ListSelect().Entries();
        // Looked up by text and not at row 0, since the edited name may have moved to its sorted
        // place.
        QVERIFY(h.ListSelect().IndexOf(Sjis("ハンドメイド")) >= 0);
    }
    MainWindowHarness restarted;
    OpenSelection(restarted, path);
    QCOMPARE(restarted.ListSelect().Entries(), kept);
    QCOMPARE(restarted.form.selectFileName(), path);
}

QTEST_MAIN(SelectionFileCommandsTest)
#include "selection_file_commands_test.moc"
