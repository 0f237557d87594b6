// Open and Add of input files through the real window: the dialogs, the
// status texts, the cursor, the confirmation and the merge into the
// extraction list, and the failure paths.
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "support/MainWindowHarness.h"
#include "ui/MemoText.h"
#include "ui/Settings.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Holds アメリカ, カナダ, コーヒー and ドイツ in Shift-JIS. The counts of four, and the totals of five after a
// merge or an Add, rest on these words, so a change to the file changes many expectations.
const char* const kFourWords = "ui_input_four_katakana_words.txt";

}  // namespace

// Each test builds a new harness and queues the answers to the coming dialogs before it triggers
// the command, since the command runs through to its end inside Trigger(). The checks then read
// what the platform recorded and what the form holds.
class InputFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void openDialogIsPrepared_data();
    void openDialogIsPrepared();
    void openShowsWordsAndRunsInOrder();
    void confirmation_data();
    void confirmation();
    void mergeDropsDuplicates();
    void openCancelledEmptiesTheCorpus();
    void fileWithoutKatakana_data();
    void fileWithoutKatakana();
    void missingFileIsReported();
    void addGrowsTheCorpus();
    void everyEncodingGivesTheSameWords_data();
    void everyEncodingGivesTheSameWords();
    void textInvalidInItsEncodingIsRefused();
};

void InputFileCommandsTest::openDialogIsPrepared_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("title");
    QTest::newRow("open") << false << "解析のための入力ﾌｧｲﾙを開く";
    QTest::newRow("add") << true << "解析のための入力ﾌｧｲﾙを追加で開く";
}

void InputFileCommandsTest::openDialogIsPrepared() {
    QFETCH(bool, add);
    QFETCH(QString, title);
    MainWindowHarness h;
    if (add) {
        // Add is offered once a file has been opened, even one without words.
        h.platform.NextFileName(DataFile("ui_input_no_katakana.txt"));
        // This file leads to a message and not to the confirmation dialog, so no dialog answer is
        // queued for it.
        h.Trigger("MnuOpenFile");
    }
    h.platform.NextFileCancel();
    h.Trigger(add ? "MnuAddFile" : "MnuOpenFile");
    // The last request is the one to test: in the add row the list also holds the request from the
    // preparing Open. The reference stays valid because no further file dialog is opened.
    const FileDialogRequest& request = h.platform.fileDialogs.back().request;
    QCOMPARE(request.title, title);
    // Labels and patterns alternate, separated by bars, so the three file types make six parts.
    QCOMPARE(request.filter, QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|"
                                            "すべてのﾌｧｲﾙ (*.*)|*.*"));
    QCOMPARE(request.fileName, QString());
    // The folder of the file last opened, else the documents or home
    // folder; never the program's own folder.
    QCOMPARE(request.initialDir,
             add ? QStringLiteral(KANAFORGE_TEST_DATA) : StartFolder(QString()));
    QVERIFY(request.initialDir != QCoreApplication::applicationDirPath());
    QVERIFY(!request.initialDir.endsWith('/'));
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
}

void InputFileCommandsTest::openShowsWordsAndRunsInOrder() {
    MainWindowHarness h;
    // The spy must be connected before the command runs, because the status texts come and go
    // within it and only the last would be left to read afterwards.
    QSignalSpy status(&h.Find<QStatusBar>("StatusBar1"), &QStatusBar::messageChanged);
    QStringList shownWords;
    h.platform.NextFileName(DataFile(kFourWords));
    h.platform.NextDialogAs<TFormInput>([&](TFormInput& dialog) {
        // The words are copied out while the dialog exists; the list cannot be relied on once the
        // command has returned.
        shownWords = ShownAll(Child<SjisListBox>(dialog, "List").Entries());
        return PressYes(dialog);
    });
    h.Trigger("MnuOpenFile");

    QCOMPARE(shownWords, QStringList({"アメリカ", "カナダ", "コーヒー", "ドイツ"}));
    QStringList texts;
    for (const QList<QVariant>& signal : status) texts << signal.at(0).toString();
    // Three steps, reading, analysing and adding, each set a text and then clear it, which gives
    // six signals. An empty string is a clearing, so a step that left its text standing would show
    // up here.
    QCOMPARE(texts, QStringList({QStringLiteral("%1を読みこんでいます..").arg(kFourWords), "",
                                 "解析中です..", "", "抽出ﾘｽﾄに追加中です..", ""}));
    // The hourglass while the file is read and analysed, never over a
    // dialog that waits for the user.
    QCOMPARE(h.platform.cursorChanges.front(), ScreenCursor::Hourglass);
    QCOMPARE(h.platform.cursorAtLastDialog, ScreenCursor::Normal);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QCOMPARE(h.form.inputFileName(), DataFile(kFourWords));
    // The first line names the file and the encoding it was read in; the second stays without a
    // name because no extraction file is open.
    QCOMPARE(MemoLines(h.FileInfo()),
             QStringList(
                 {QStringLiteral("入力ﾌｧｲﾙ名 > %1 (Shift-JIS)").arg(kFourWords), "抽出ﾌｧｲﾙ名 > "}));
    QCOMPARE(h.ListSelectLabel(), QStringLiteral("抽出リスト（全4件）"));
    QVERIFY(h.form.nameModel().WordCount > 0);
    QVERIFY(h.form.nameModel().ModelMaxLength >= 2);
    QVERIFY(h.platform.messages.empty());
    QVERIFY(h.platform.ScriptDone());
}

void InputFileCommandsTest::confirmation_data() {
    QTest::addColumn<int>("answer");  // 0 yes, 1 no, 2 close box
    QTest::addColumn<int>("expectedEntries");
    QTest::newRow("挿入する") << 0 << 4;
    QTest::newRow("挿入しない") << 1 << 0;
    QTest::newRow("close box") << 2 << 0;
}

void InputFileCommandsTest::confirmation() {
    QFETCH(int, answer);
    QFETCH(int, expectedEntries);
    // The row's number picks the function that answers the dialog, so the order must match the 0,
    // 1, 2 of the data table. The lambda fits in this array of plain function pointers only
    // because it captures nothing.
    int (*const answers[])(TFormInput&) = {PressYes, PressNo,
                                           [](TFormInput& dialog) { return CloseBox(dialog); }};
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords, answers[answer]);
    QCOMPARE(h.ListSelect().Count(), expectedEntries);
    // The analysis stands whatever the answer.
    QVERIFY(h.form.nameModel().WordCount > 0);
    // The run commands depend on the analysis and not on the inserted words, so they are enabled
    // even when the extraction list stays empty.
    QVERIFY(h.Enabled("MnuCreateRun") && h.Enabled("BtnRun"));
    QCOMPARE(h.platform.Unscripted(), 0);
}

void InputFileCommandsTest::mergeDropsDuplicates() {
    MainWindowHarness h;
    // As after opening a selection file that held a line twice.
    h.ListSelect().SetEntries(SjisAll({"ゼルダ", "カナダ", "カナダ"}));
    h.OpenInput("MnuOpenFile", kFourWords, PressYes);
    // Three old entries and four new words make seven; カナダ occurs three times among them and is
    // kept once, which leaves five. The result is also in order: ゼルダ, first before the merge, now
    // stands between コーヒー and ドイツ.
    QCOMPARE(h.ListSelect().Entries(),
             SjisAll({"アメリカ", "カナダ", "コーヒー", "ゼルダ", "ドイツ"}));
    QCOMPARE(h.ListSelectLabel(), QStringLiteral("抽出リスト（全5件）"));
}

void InputFileCommandsTest::openCancelledEmptiesTheCorpus() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords, PressNo);
    // Remembered because cancelling empties the word sets but must leave the finished model, the
    // file name and the Add command as they were.
    const std::int32_t wordCount = h.form.nameModel().WordCount;
    h.platform.NextFileCancel();
    h.Trigger("MnuOpenFile");
    QVERIFY(h.form.corpusWords().Empty());
    QVERIFY(h.form.fileWords().Empty());
    QCOMPARE(h.form.nameModel().WordCount, wordCount);
    QCOMPARE(h.form.inputFileName(), DataFile(kFourWords));
    QVERIFY(h.Enabled("MnuAddFile"));
    QCOMPARE(h.platform.cursorChanges.back(), ScreenCursor::Normal);

    // A following Add analyses only that file's words.
    h.OpenInput("MnuAddFile", "ui_add_overlapping_words.txt", PressNo);
    // The file holds two words and the corpus was empty, so two is the whole result. Without the
    // cancelled Open the same Add gives five, as addGrowsTheCorpus shows.
    QCOMPARE(h.form.corpusWords().Words(), SjisAll({"イタリア", "カナダ"}));
    QCOMPARE(h.form.nameModel().WordCount, 2);
}

void InputFileCommandsTest::fileWithoutKatakana_data() {
    QTest::addColumn<bool>("add");
    QTest::newRow("open") << false;
    QTest::newRow("add") << true;
}

void InputFileCommandsTest::fileWithoutKatakana() {
    QFETCH(bool, add);
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords, PressNo);
    // A copy, taken before the second command, so that it can be compared with the corpus
    // afterwards.
    const std::vector<std::string> corpus = h.form.corpusWords().Words();
    const std::int32_t wordCount = h.form.nameModel().WordCount;

    h.platform.NextFileName(DataFile("ui_input_no_katakana.txt"));
    h.Trigger(add ? "MnuAddFile" : "MnuOpenFile");

    QCOMPARE(h.platform.Messages(),
             QStringList({"入力ﾌｧｲﾙ中に検出対象の文字列はありませんでした"}));
    QCOMPARE(h.platform.messages[0].cursorThen, ScreenCursor::Normal);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QCOMPARE(h.platform.dialogsShown, 1);  // only the first file's confirmation
    // Neither command analyses anything when no words are found: the model of the first file
    // stays, and with it the run command.
    QCOMPARE(h.form.nameModel().WordCount, wordCount);
    QVERIFY(h.Enabled("MnuCreateRun"));
    QVERIFY(h.form.fileWords().Empty());
    // The two commands differ in what they leave behind. Add keeps the earlier corpus and file
    // name; Open starts afresh, so the corpus is empty and the name is that of the new file,
    // although it gave no words.
    if (add) {
        QCOMPARE(h.form.corpusWords().Words(), corpus);
        QCOMPARE(h.form.inputFileName(), DataFile(kFourWords));
    } else {
        QVERIFY(h.form.corpusWords().Empty());
        QCOMPARE(h.form.inputFileName(), DataFile("ui_input_no_katakana.txt"));
    }
    QCOMPARE(h.StatusText(), QString());
}

void InputFileCommandsTest::missingFileIsReported() {
    MainWindowHarness h;
    const QString missing = DataFile("ui_no_such_file.txt");
    h.platform.NextFileName(missing);
    h.Trigger("MnuOpenFile");

    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    // The message has to contain the full path; its text is printed when the check fails.
    QVERIFY2(h.platform.messages[0].text.contains(missing),
             qPrintable(h.platform.messages[0].text));
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    // The whole history is compared: the hourglass goes up once and comes down once, so a failed
    // read must not leave it on or switch it again.
    QCOMPARE(h.platform.cursorChanges,
             std::vector<ScreenCursor>({ScreenCursor::Hourglass, ScreenCursor::Normal}));
    // A file that could not be read does not count as opened: no name is kept, and Add and the run
    // command stay disabled.
    QCOMPARE(h.form.inputFileName(), QString());
    QVERIFY(!h.Enabled("MnuAddFile"));
    QVERIFY(!h.Enabled("MnuCreateRun"));
    QCOMPARE(h.form.nameModel().WordCount, 0);
    QCOMPARE(h.StatusText(), QString());
    // The window goes on working.
    h.OpenInput("MnuOpenFile", kFourWords, PressNo);
    QVERIFY(h.Enabled("MnuCreateRun"));
}

void InputFileCommandsTest::addGrowsTheCorpus() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords, PressNo);
    QCOMPARE(h.form.corpusWords().Size(), std::size_t{4});
    QStringList shownWords;
    h.platform.NextFileName(DataFile("ui_add_overlapping_words.txt"));
    h.platform.NextDialogAs<TFormInput>([&](TFormInput& dialog) {
        shownWords = ShownAll(Child<SjisListBox>(dialog, "List").Entries());
        return PressNo(dialog);
    });
    h.Trigger("MnuAddFile");
    // The dialog lists the words of the added file alone, including カナダ, which the corpus already
    // holds.
    QCOMPARE(shownWords, QStringList({"イタリア", "カナダ"}));
    QCOMPARE(h.form.corpusWords().Words(),
             SjisAll({"アメリカ", "イタリア", "カナダ", "コーヒー", "ドイツ"}));
    // Four words plus two, less the shared カナダ, make five. The model is built from the merged
    // corpus, not from the added file alone.
    QCOMPARE(h.form.nameModel().WordCount, 5);
    // Add leaves the name of the file that was opened first.
    QCOMPARE(h.form.inputFileName(), DataFile(kFourWords));
}

void InputFileCommandsTest::everyEncodingGivesTheSameWords_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8") << "encoding_same_text.txt"
                           << "UTF-8";
    QTest::newRow("UTF-16") << "encoding_same_text_utf16le.txt"
                            << "UTF-16LE";
    QTest::newRow("EUC-JP") << "encoding_same_text_euc_jp.txt"
                            << "EUC-JP";
}

// The same text in three encodings: the same words, and the file
// information says how the file was read.
void InputFileCommandsTest::everyEncodingGivesTheSameWords() {
    QFETCH(QString, fixture);
    QFETCH(QString, encoding);
    MainWindowHarness h;
    QStringList shownWords;
    h.platform.NextFileName(DataFile(fixture));
    h.platform.NextDialogAs<TFormInput>([&](TFormInput& dialog) {
        shownWords = ShownAll(Child<SjisListBox>(dialog, "List").Entries());
        return PressNo(dialog);
    });
    h.Trigger("MnuOpenFile");
    QVERIFY(shownWords.contains("クロワッサン"));
    QVERIFY(shownWords.contains("プレゼンテーション"));
    // The exact number catches words lost, split or invented by a wrong decoding, which the two
    // sample words alone could miss.
    QCOMPARE(shownWords.size(), 35);
    // Both values go into one arg() call, which fills the places in a single pass, so a percent
    // sign in the first could not be taken for a place.
    QCOMPARE(MemoLines(h.FileInfo()).at(0),
             QStringLiteral("入力ﾌｧｲﾙ名 > %1 (%2)").arg(fixture, encoding));
}

// A UTF-8 byte-order mark before Shift-JIS text: the file is refused with a
// message naming it and the encoding tried, and the model stays as it was.
void InputFileCommandsTest::textInvalidInItsEncodingIsRefused() {
    MainWindowHarness h;
    // A good file is opened first so that there is a corpus and a model that the refused file
    // could damage.
    h.OpenInput("MnuOpenFile", kFourWords, PressNo);
    const std::int32_t wordCount = h.form.nameModel().WordCount;
    const QString path = DataFile("ui_utf8_mark_before_shift_jis.txt");
    h.platform.NextFileName(path);
    h.Trigger("MnuAddFile");
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    const QString message = h.platform.messages[0].text;
    QVERIFY2(message.contains(path) && message.contains("UTF-8") && message.contains("文字コード"),
             qPrintable(message));
    // Still the four words of the first file: nothing from the refused file may reach the corpus,
    // not even a part read before the error.
    QCOMPARE(h.form.corpusWords().Size(), std::size_t{4});
    QCOMPARE(h.form.nameModel().WordCount, wordCount);
    QCOMPARE(h.platform.dialogsShown, 1);  // only the first file's confirmation
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
}

QTEST_MAIN(InputFileCommandsTest)
#include "input_file_commands_test.moc"
