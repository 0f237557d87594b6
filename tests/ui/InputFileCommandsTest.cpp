// Open and Add of input files through the real window: the dialogs, the
// status texts, the cursor, the confirmation and the merge into the
// extraction list, and the failure paths.
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "MainWindowHarness.h"
#include "text/WordList.h"
#include "ui/MemoText.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Drives the commands that open and add an input file, from a scripted file choice to the state
// left in the window. Each test builds its own MainWindowHarness, queues the answers for the
// coming dialogs and then triggers the menu action, because the answers must be waiting before the
// command asks for them. Afterwards it reads the scripted platform's record of dialogs, messages
// and cursors, and the form's own word lists, model and labels. The expected words are written as
// UTF-8 and turned into Shift-JIS here, since the form keeps its words as those bytes.
std::vector<std::string> SjisList(std::initializer_list<const char*> words) {
    std::vector<std::string> list;
    for (const char* word : words) list.push_back(Sjis(word));
    return list;
}

// The tests rely on this file giving exactly アメリカ, カナダ, コーヒー and ドイツ, so the counts of 4 below
// change with it.
const char* const kFourWords = "ui_input_four_katakana_words.txt";

}  // namespace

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
};

void InputFileCommandsTest::openDialogIsPrepared_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("title");
    QTest::newRow("open") << false << "解析のための入力ﾌｧｲﾙを開く";
    QTest::newRow("add") << true << "解析のための入力ﾌｧｲﾙを追加で開く";
}

// Runs once for each row, with the two commands differing only in the dialog title. The choice is
// cancelled, so the test sees the request without a file being read.
void InputFileCommandsTest::openDialogIsPrepared() {
    QFETCH(bool, add);
    QFETCH(QString, title);
    MainWindowHarness h;
    // Add is disabled in a fresh window and a disabled QAction ignores trigger(), so without this
    // line the "add" row would record no dialog.
    h.form.MnuAddFile->setEnabled(true);
    h.platform.NextFileCancel();
    (add ? h.form.MnuAddFile : h.form.MnuOpenFile)->trigger();
    QCOMPARE(h.platform.fileDialogs.size(), std::size_t{1});
    const FileDialogRequest& request = h.platform.fileDialogs[0].request;
    QCOMPARE(request.title, title);
    QCOMPARE(request.filter, QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|"
                                            "すべてのﾌｧｲﾙ (*.*)|*.*"));
    QCOMPARE(request.fileName, QString());
    QCOMPARE(request.initialDir, QCoreApplication::applicationDirPath());
    // applicationDirPath() carries no closing slash, and the folder has to reach the dialog in
    // that form.
    QVERIFY(!request.initialDir.endsWith('/'));
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
}

void InputFileCommandsTest::openShowsWordsAndRunsInOrder() {
    MainWindowHarness h;
    // The spy has to be connected before the command is triggered, or the first status text would
    // be missed.
    QSignalSpy status(h.form.StatusBar1, &QStatusBar::messageChanged);
    QStringList shownWords;
    h.platform.NextFileName(DataFile(kFourWords));
    // This function runs while the confirmation is up, so the words are copied out of its list
    // there, before it is answered and the command goes on.
    h.platform.NextDialog([&](QDialog& dialog) {
        auto& formInput = static_cast<TFormInput&>(dialog);
        for (const std::string& word : formInput.List->Entries()) shownWords << DecodeSjis(word);
        return PressYes(dialog);
    });
    h.form.MnuOpenFile->trigger();

    QCOMPARE(shownWords, QStringList({"アメリカ", "カナダ", "コーヒー", "ドイツ"}));
    QStringList texts;
    for (const QList<QVariant>& signal : status) texts << signal.at(0).toString();
    // Each of the three steps shows its text and then clears it, which gives six signals in this
    // order. The middle pair belongs to the analysis, and the last pair comes after the answer
    // Yes.
    QCOMPARE(texts, QStringList({QStringLiteral("%1を読みこんでいます..").arg(kFourWords), "",
                                 "解析中です..", "", "抽出ﾘｽﾄに追加中です..", ""}));
    // The confirmation comes up while the hourglass is still set, and the normal cursor returns
    // only by the end of the command.
    QCOMPARE(h.platform.cursorAtLastDialog, ScreenCursor::Hourglass);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QCOMPARE(h.form.InputFileName, DataFile(kFourWords));
    QCOMPARE(MemoLines(*h.form.MemoFileInfo),
             QStringList({QStringLiteral("入力ﾌｧｲﾙ名 > %1").arg(kFourWords), "抽出ﾌｧｲﾙ名 > "}));
    QCOMPARE(h.form.LblListSelect->text(), QStringLiteral("抽出リスト（全4件）"));
    QVERIFY(h.form.NameModel.WordCount > 0);
    // ModelMaxLength has to be at least 2 here, while a window that has analysed nothing has 0.
    QVERIFY(h.form.NameModel.ModelMaxLength >= 2);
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
    // The order matches the numbers in the data table: 0 picks PressYes, 1 picks PressNo and 2
    // picks CloseBox.
    int (*const answers[])(QDialog&) = {PressYes, PressNo, CloseBox};
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords, answers[answer]);
    // Only Yes moves the four words into the extraction list. Closing the box counts as No and
    // leaves it at 0.
    QCOMPARE(h.form.ListSelect->Count(), expectedEntries);
    // The analysis stands whatever the answer.
    QVERIFY(h.form.NameModel.WordCount > 0);
    QVERIFY(h.form.MnuCreateRun->isEnabled() && h.form.BtnRun->isEnabled());
    QCOMPARE(h.platform.Unscripted(), 0);
}

void InputFileCommandsTest::mergeDropsDuplicates() {
    MainWindowHarness h;
    // As after opening a selection file that held a line twice.
    h.form.ListSelect->SetEntries(SjisList({"ゼルダ", "カナダ", "カナダ"}));
    // The list starts with three lines. The merge drops the second カナダ, leaves out the カナダ of the
    // file and adds the other three words, so 2 + 3 = 5 entries remain in collation order.
    h.OpenInput(h.form.MnuOpenFile, kFourWords, PressYes);
    QCOMPARE(h.form.ListSelect->Entries(),
             SjisList({"アメリカ", "カナダ", "コーヒー", "ゼルダ", "ドイツ"}));
    QCOMPARE(h.form.LblListSelect->text(), QStringLiteral("抽出リスト（全5件）"));
}

void InputFileCommandsTest::openCancelledEmptiesTheCorpus() {
    MainWindowHarness h;
    // A first file is opened so that there is a corpus, a model and a file name for the cancelled
    // Open to clear or to keep.
    h.OpenInput(h.form.MnuOpenFile, kFourWords, PressNo);
    const std::int32_t wordCount = h.form.NameModel.WordCount;
    h.platform.NextFileCancel();
    h.form.MnuOpenFile->trigger();
    // A cancelled Open still empties both word lists, but the model, the input file name and the
    // enabled Add stay as the first file left them.
    QVERIFY(h.form.CorpusWords.Empty());
    QVERIFY(h.form.FileWords.Empty());
    QCOMPARE(h.form.NameModel.WordCount, wordCount);
    QCOMPARE(h.form.InputFileName, DataFile(kFourWords));
    QVERIFY(h.form.MnuAddFile->isEnabled());
    QCOMPARE(h.platform.cursorChanges.back(), ScreenCursor::Normal);

    // A following Add analyses only that file's words.
    h.OpenInput(h.form.MnuAddFile, "ui_add_overlapping_words.txt", PressNo);
    // Had the old corpus survived the cancelled Open, this Add would give five words, as in
    // addGrowsTheCorpus, and not two.
    QCOMPARE(h.form.CorpusWords.Words(), SjisList({"イタリア", "カナダ"}));
    QCOMPARE(h.form.NameModel.WordCount, 2);
}

void InputFileCommandsTest::fileWithoutKatakana_data() {
    QTest::addColumn<bool>("add");
    QTest::newRow("open") << false;
    QTest::newRow("add") << true;
}

void InputFileCommandsTest::fileWithoutKatakana() {
    QFETCH(bool, add);
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords, PressNo);
    // Corpus and count are copied before the second command, so the later comparisons are against
    // the state the first file left.
    const std::vector<std::string> corpus = h.form.CorpusWords.Words();
    const std::int32_t wordCount = h.form.NameModel.WordCount;

    h.platform.NextFileName(DataFile("ui_input_no_katakana.txt"));
    (add ? h.form.MnuAddFile : h.form.MnuOpenFile)->trigger();

    QCOMPARE(h.platform.Messages(),
             QStringList({"入力ﾌｧｲﾙ中に検出対象の文字列はありませんでした"}));
    // The message appears while the hourglass is still up, and the cursor is put back after it.
    QCOMPARE(h.platform.messages[0].cursorThen, ScreenCursor::Hourglass);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QCOMPARE(h.platform.dialogsShown, 1);  // only the first file's confirmation
    QCOMPARE(h.form.NameModel.WordCount, wordCount);
    QVERIFY(h.form.MnuCreateRun->isEnabled());
    QVERIFY(h.form.FileWords.Empty());
    // Both commands keep the old model, but Open has by now given up the old corpus and taken the
    // new file's name, while Add leaves both alone.
    if (add) {
        QCOMPARE(h.form.CorpusWords.Words(), corpus);
        QCOMPARE(h.form.InputFileName, DataFile(kFourWords));
    } else {
        QVERIFY(h.form.CorpusWords.Empty());
        QCOMPARE(h.form.InputFileName, DataFile("ui_input_no_katakana.txt"));
    }
    QCOMPARE(h.form.StatusBar1->currentMessage(), QString());
}

void InputFileCommandsTest::missingFileIsReported() {
    MainWindowHarness h;
    const QString missing = DataFile("ui_no_such_file.txt");
    h.platform.NextFileName(missing);
    h.form.MnuOpenFile->trigger();

    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    QVERIFY2(h.platform.messages[0].text.contains(missing),
             qPrintable(h.platform.messages[0].text));
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    // The whole sequence is compared, so the failure path has to restore the cursor exactly once,
    // with no further change in between.
    QCOMPARE(h.platform.cursorChanges,
             std::vector<ScreenCursor>({ScreenCursor::Hourglass, ScreenCursor::Normal}));
    // A file that cannot be read leaves no name behind and enables nothing, unlike a readable file
    // without katakana, which does become the input file.
    QCOMPARE(h.form.InputFileName, QString());
    QVERIFY(!h.form.MnuAddFile->isEnabled());
    QVERIFY(!h.form.MnuCreateRun->isEnabled());
    QCOMPARE(h.form.NameModel.WordCount, 0);
    QCOMPARE(h.form.StatusBar1->currentMessage(), QString());
    // The window goes on working.
    h.OpenInput(h.form.MnuOpenFile, kFourWords, PressNo);
    QVERIFY(h.form.MnuCreateRun->isEnabled());
}

void InputFileCommandsTest::addGrowsTheCorpus() {
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords, PressNo);
    QCOMPARE(h.form.CorpusWords.Size(), std::size_t{4});
    QStringList shownWords;
    h.platform.NextFileName(DataFile("ui_add_overlapping_words.txt"));
    // For an Add the confirmation lists the words of the added file alone. カナダ is shown again
    // although the corpus already holds it.
    h.platform.NextDialog([&](QDialog& dialog) {
        for (const std::string& word : static_cast<TFormInput&>(dialog).List->Entries())
            shownWords << DecodeSjis(word);
        return PressNo(dialog);
    });
    h.form.MnuAddFile->trigger();
    QCOMPARE(shownWords, QStringList({"イタリア", "カナダ"}));
    QCOMPARE(h.form.CorpusWords.Words(),
             SjisList({"アメリカ", "イタリア", "カナダ", "コーヒー", "ドイツ"}));
    // Four words plus two, less the shared カナダ, make 5, so the model counts distinct words of the
    // whole corpus.
    QCOMPARE(h.form.NameModel.WordCount, 5);
    // The first file's name stays as the input file name after an Add.
    QCOMPARE(h.form.InputFileName, DataFile(kFourWords));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
QTEST_MAIN(InputFileCommandsTest)
#include "InputFileCommandsTest.moc"
