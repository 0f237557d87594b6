// The analysis-file commands and the window of pictures, through the real
// main window and the scripted platform: what each command enables, a file
// that brings back the state of an Open of the original files, bad files
// that change nothing, saving, and FormAnalysis.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "model/AnalysisFile.h"
#include "pictures/ModelPictures.h"
#include "support/MainWindowHarness.h"
#include "ui/FmAnalysis.h"
#include "ui/MemoText.h"
#include "ui/SvgPictureView.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Exercises saving and opening of analysis files, and the window that draws pictures of the model.
// Most tests prepare a window from a text file or from a saved analysis file, trigger one more
// command and compare the form's corpus, model and file names with those of a second window, an
// earlier snapshot or the file read back from disk. Files are written to temporary folders that
// vanish with the test; the damaged ones are fixtures. File names and answers must be queued on
// the scripted platform before the command that asks for them.
const QString kFourWords = QStringLiteral("ui_input_four_katakana_words.txt");
const QString kOverlapping = QStringLiteral("ui_add_overlapping_words.txt");
const QString kAnalyzeFilter = "解析ﾌｧｲﾙ (*.kfa)|*.KFA|すべてのﾌｧｲﾙ (*.*)|*.*";
// The commands whose state enabledCommands() checks. The data table names only those that must be
// enabled.
const QStringList kAnalyzeCommands = {"MnuOpenAnalyze", "MnuSaveAnalyze", "MnuSSaveAnalyze",
                                      "MnuViewAnalyze"};

// ReadAnalysisFile() is given a byte string, so the path is encoded the way Qt itself encodes file
// names for the system.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The analysis file of the four-word fixture, as the program saves it.
QString SaveFourWordsFile(const QTemporaryDir& folder) {
    // The file lives in the caller's folder, so the returned path is good only as long as that
    // QTemporaryDir exists.
    const QString path = folder.filePath("four.kfa");
    // A window of its own does the saving and is gone on return, so the calling test starts with
    // nothing opened.
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords);
    h.platform.NextFileName(path);
    h.Trigger("MnuSSaveAnalyze");
    return path;
}

void OpenAnalyze(MainWindowHarness& h, const QString& path) {
    h.platform.NextFileName(path);
    h.Trigger("MnuOpenAnalyze");
}

// The window 解析結果 once shown, and its controls by their names.
struct AnalysisWindow {
    // A reference into the main window, which has to outlive this object. The constructor
    // dereferences what findChild() returns, so build it only after MnuViewAnalyze has been
    // triggered.
    TFormAnalysis& window;
    explicit AnalysisWindow(const MainWindowHarness& h)
        : window(*h.form.findChild<TFormAnalysis*>("FormAnalysis")) {}
    QTabWidget& Tabs() const { return Child<QTabWidget>(window, "TabPictures"); }
    SvgPictureView& View(const char* name) const { return Child<SvgPictureView>(window, name); }
    QPushButton& Button(const char* name) const { return Child<QPushButton>(window, name); }
};

// What a bad file must leave as it was.
struct WindowState {
    // The members are copies, not references, so a snapshot keeps its values while the window goes
    // on changing.
    std::vector<std::string> corpus;
    NameModel model;
    QString inputFileName;
    QString analyzeFileName;
    std::vector<std::string> selectList;
    QString memo;

    explicit WindowState(const MainWindowHarness& h)
        : corpus(h.form.corpusWords().Words()),
          model(h.form.nameModel()),
          inputFileName(h.form.inputFileName()),
          analyzeFileName(h.form.analyzeFileName()),
          selectList(h.ListSelect().Entries()),
          memo(h.FileInfo().toPlainText()) {}
    // Compares each member in turn. A member added to this struct is compared as well, but the
    // constructor has to fill it.
    bool operator==(const WindowState&) const = default;
};

}  // namespace

class AnalysisFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void entriesAreShown();
    void enabledCommands_data();
    void enabledCommands();
    void openedFileActsAsAnOpenOfItsTextFiles();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void saveAsAndSave();
    void failedSaveIsReported();
    void windowShowsThePicturesOfTheModel();
    void windowSavesPictures();
};

void AnalysisFileCommandsTest::entriesAreShown() {
    MainWindowHarness h;
    for (const char* entry :
         {"MnuOpenAnalyze", "N1", "MnuSaveAnalyze", "MnuSSaveAnalyze", "N9", "MnuViewAnalyze"})
        QVERIFY2(h.Action(entry).isVisible(), entry);
    QCOMPARE(h.Action("MnuViewAnalyze").text(), QStringLiteral("解析結果を見る.."));
    // The entry must come last in its menu, not merely be somewhere in it.
    QCOMPARE(h.Find<QMenu>("MnuCreate").actions().last(), &h.Action("MnuViewAnalyze"));
}

void AnalysisFileCommandsTest::enabledCommands_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("enabled");
    const QStringList open = {"MnuOpenAnalyze"};
    // Each list builds on the one before: opening is possible from the start, saving under a name
    // and viewing need a model, and the plain save also needs the name of an analysis file.
    const QStringList learned = open + QStringList{"MnuSSaveAnalyze", "MnuViewAnalyze"};
    const QStringList all = learned + QStringList{"MnuSaveAnalyze"};
    QTest::newRow("start") << "" << open;
    QTest::newRow("text without katakana") << "none" << open;
    // A refused file brings neither a model nor a name, so the state is that of the start.
    QTest::newRow("bad analysis file") << "bad" << open;
    QTest::newRow("text opened") << "text" << learned;
    // A cancelled Open does not take the model away, so saving under a name and viewing remain
    // possible.
    QTest::newRow("text, then open cancelled") << "text cancel" << learned;
    QTest::newRow("text, then bad analysis file") << "text bad" << learned;
    // Saving under a name gives the window an analysis file name, and with it the plain save.
    QTest::newRow("text saved as") << "text save-as" << all;
    QTest::newRow("analysis file opened") << "kfa" << all;
    // An Add keeps the analysis file name, so the grown corpus can be saved back into the same
    // file.
    QTest::newRow("analysis file, then text added") << "kfa add" << all;
    // Opening a text starts a new analysis. The old analysis file name is dropped, or the plain
    // save would overwrite that file with other words.
    QTest::newRow("analysis file, then text opened") << "kfa text" << learned;
}

void AnalysisFileCommandsTest::enabledCommands() {
    QFETCH(QString, steps);
    QFETCH(QStringList, enabled);
    QTemporaryDir folder;
    // Written anew for each row by another window, although only the "kfa" steps read it.
    const QString file = SaveFourWordsFile(folder);
    MainWindowHarness h;
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "none") {
            h.OpenInput("MnuOpenFile", "ui_input_no_katakana.txt");
        } else if (step == "bad") {
            // This fixture is refused with a message. The row goes on to check the commands only;
            // the message itself is checked in badFileChangesNothing().
            OpenAnalyze(h, DataFile("kfa_version_2.kfa"));
        } else if (step == "text") {
            h.OpenInput("MnuOpenFile", kFourWords);
        } else if (step == "cancel") {
            h.platform.NextFileCancel();
            h.Trigger("MnuOpenFile");
        } else if (step == "save-as") {
            h.platform.NextFileName(folder.filePath("saved.kfa"));
            h.Trigger("MnuSSaveAnalyze");
        } else if (step == "kfa") {
            OpenAnalyze(h, file);
        } else if (step == "add") {
            h.OpenInput("MnuAddFile", kOverlapping);
        }
    }
    for (const QString& command : kAnalyzeCommands)
        QVERIFY2(h.Enabled(command) == enabled.contains(command), qPrintable(command));
}

void AnalysisFileCommandsTest::openedFileActsAsAnOpenOfItsTextFiles() {
    QTemporaryDir folder;
    const QString file = SaveFourWordsFile(folder);
    // Two windows side by side: the one opened from the text is the yardstick for the one opened
    // from the analysis file.
    MainWindowHarness text, analysis;
    text.OpenInput("MnuOpenFile", kFourWords);
    OpenAnalyze(analysis, file);

    QCOMPARE(analysis.platform.fileDialogs.at(0).request.title, QStringLiteral("解析ﾌｧｲﾙを開く"));
    QCOMPARE(analysis.platform.fileDialogs.at(0).request.filter, kAnalyzeFilter);
    QVERIFY(analysis.platform.messages.empty());
    // One hourglass around the whole command, although the file is read and its words are analysed
    // again for checking.
    QCOMPARE(analysis.platform.cursorChanges,
             std::vector<ScreenCursor>({ScreenCursor::Hourglass, ScreenCursor::Normal}));
    // The analysis file itself becomes the input file, not the text files recorded in it.
    QCOMPARE(analysis.form.inputFileName(), file);
    QCOMPARE(MemoLines(analysis.FileInfo()).at(0), QStringLiteral("入力ﾌｧｲﾙ名 > four.kfa"));
    QCOMPARE(analysis.StatusText(), QString());
    QCOMPARE(analysis.form.corpusWords().Words(), text.form.corpusWords().Words());
    QVERIFY(analysis.form.nameModel() == text.form.nameModel());
    // Opening an analysis file puts none of its words into the extraction list.
    QVERIFY(analysis.ListSelect().Entries().empty());
    for (const char* command : {"MnuAddFile", "MnuCreateRun", "BtnRun"})
        QVERIFY2(analysis.Enabled(command) && text.Enabled(command), command);

    // Add goes on from the file as from the text, and Run composes names.
    text.OpenInput("MnuAddFile", kOverlapping);
    analysis.OpenInput("MnuAddFile", kOverlapping);
    // カナダ is in both files, so either window must end up with the same five words. This shows that
    // the file restored everything that Add builds on.
    QCOMPARE(analysis.form.corpusWords().Words(), text.form.corpusWords().Words());
    QVERIFY(analysis.form.nameModel() == text.form.nameModel());
    // As with a text file, an Add does not change the name of the input file.
    QCOMPARE(analysis.form.inputFileName(), file);
    analysis.Trigger("MnuCreateRun");
    // One run into an empty list gives twenty names.
    QCOMPARE(analysis.ListCreate().Count(), 20);
}

void AnalysisFileCommandsTest::badFileChangesNothing_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");
    // The reader names the line at which the text stops being JSON, here the very first.
    QTest::newRow("not JSON") << "kfa_selection_file_instead.kfa"
                              << "kfa_selection_file_instead.kfa は解析ファイルとして使えません。"
                                 "1 行目で JSON の書き方が崩れています。";
    QTest::newRow("version 2")
        << "kfa_version_2.kfa"
        << "kfa_version_2.kfa は解析ファイルとして使えません。"
           "版 2 の解析ファイルには対応していません（読めるのは版 1 です）。";
    // The file is well formed, but the model stored in it counts 5 words while its word list gives
    // 4. Opening therefore analyses the words again and refuses a model that does not match.
    QTest::newRow("model disagrees with the words")
        << "kfa_word_count_disagrees.kfa"
        << "kfa_word_count_disagrees.kfa は解析ファイルとして使えません。"
           "解析結果の model.WordCount は 5 ですが、単語から解析しなおすと 4 になります。";
    // A missing file has a wording of its own, since nothing was read that could be called
    // unusable.
    QTest::newRow("missing")
        << "kfa_no_such_file.kfa"
        << "kfa_no_such_file.kfa を読みこめませんでした。"
           "ファイルが見つかりません。ファイルの名前と場所を確かめてください。";
}

void AnalysisFileCommandsTest::badFileChangesNothing() {
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    MainWindowHarness h;
    // A text is opened and answered with Yes first, so that the corpus, the model, the input name
    // and the extraction list all hold something that a careless failure path could lose.
    h.OpenInput("MnuOpenFile", kOverlapping, PressYes);
    const WindowState before(h);
    OpenAnalyze(h, DataFile(fixture));

    // The message gives the bare file name in the sentence, then a blank line and the full path.
    QCOMPARE(h.platform.Messages(), QStringList({message + "\n\n場所：" + DataFile(fixture)}));
    // A second snapshot is taken after the failure and compared whole, so a partly loaded file
    // would show up in whichever member it touched.
    QVERIFY(WindowState(h) == before);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QCOMPARE(h.StatusText(), QString());
}

void AnalysisFileCommandsTest::saveAsAndSave() {
    QTemporaryDir folder;
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords);
    const QString path = folder.filePath("mine.kfa");
    h.platform.NextFileName(path);
    h.Trigger("MnuSSaveAnalyze");
    const FileDialogRequest& request = h.platform.fileDialogs.back().request;
    QCOMPARE(request.filter, kAnalyzeFilter);
    // The proposed name is that of the input file with its extension changed from .txt to .kfa.
    QCOMPARE(request.fileName, QStringLiteral("ui_input_four_katakana_words.kfa"));
    QCOMPARE(request.initialDir, h.form.SelectFolder());
    QCOMPARE(h.form.analyzeFileName(), path);
    // Read back from disk with the program's own reader, so this also shows that a saved file
    // passes the checks made on opening.
    Analysis saved = ReadAnalysisFile(LocalPath(path));
    QCOMPARE(saved.words.Words(), h.form.corpusWords().Words());
    QVERIFY(saved.model == h.form.nameModel());
    // The source text is recorded by its full path.
    QCOMPARE(saved.inputFiles, std::vector<std::string>{DataFile(kFourWords).toStdString()});

    // 上書き保存 after an Add writes the grown corpus into the same file.
    h.OpenInput("MnuAddFile", kOverlapping);
    // No file name is queued for this save, because the window already knows where to write.
    h.Trigger("MnuSaveAnalyze");
    saved = ReadAnalysisFile(LocalPath(path));
    QCOMPARE(saved.words.Words(), h.form.corpusWords().Words());
    // The added file is recorded next to the first one.
    QCOMPARE(saved.inputFiles.size(), std::size_t{2});

    // Saving under the name of an existing file asks first; No keeps it.
    const QString other = folder.filePath("other.kfa");
    // Creates an empty file. The temporary QFile closes it at the end of the statement, so a size
    // of 0 later means that nothing was written.
    QFile(other).open(QIODevice::WriteOnly);
    h.platform.NextFileName(other);
    // The platform answers the question about overwriting with No.
    h.platform.NextAnswer(false);
    h.Trigger("MnuSSaveAnalyze");
    QCOMPARE(h.platform.questions.back().text,
             QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？"));
    QCOMPARE(QFileInfo(other).size(), 0);
    // Refusing also leaves the window tied to the earlier file, so the next plain save still goes
    // to mine.kfa.
    QCOMPARE(h.form.analyzeFileName(), path);
    QVERIFY(h.platform.messages.empty());
}

void AnalysisFileCommandsTest::failedSaveIsReported() {
    QTemporaryDir folder;
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords);
    // The folder in this path does not exist and is not created by saving, so the write has to
    // fail.
    const QString path = folder.filePath("no-such-folder/mine.kfa");
    h.platform.NextFileName(path);
    h.Trigger("MnuSSaveAnalyze");
    QCOMPARE(h.platform.Messages(),
             QStringList({"mine.kfa を保存できませんでした。フォルダーが見つかりません。"
                          "フォルダーの場所を確かめてください。\n\n場所：" +
                          path}));
    // The name is taken over only after a successful save. Otherwise the plain save would be
    // enabled for a file that was never written.
    QCOMPARE(h.form.analyzeFileName(), QString());
    QVERIFY(!h.Enabled("MnuSaveAnalyze"));
}

void AnalysisFileCommandsTest::windowShowsThePicturesOfTheModel() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords);
    // This creates the window, so it has to come before AnalysisWindow looks for it.
    h.Trigger("MnuViewAnalyze");
    const AnalysisWindow w(h);
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.window.windowTitle(), QStringLiteral("解析結果"));
    QStringList tabs;
    for (int i = 0; i < w.Tabs().count(); ++i) tabs << w.Tabs().tabText(i);
    QCOMPARE(tabs, QStringList({"文字の頻度", "語の長さ", "文字のつながり", "母音と記号"}));

    // Draws from the form's state at the moment of the call, so the same function gives the right
    // picture before and after the Add.
    const auto expected = [&](pictures::PictureKind kind) {
        return pictures::DrawPicture(kind, h.form.nameModel(), h.form.corpusWords(),
                                     h.form.options());
    };
    QCOMPARE(w.View("ViewLetters").Picture(), expected(pictures::PictureKind::Letters));
    // The box switches the letters view to the order by frequency at once, without a new analysis
    // or a reopened window.
    Child<QCheckBox>(w.window, "ChkByFrequency").setChecked(true);
    QCOMPARE(w.View("ViewLetters").Picture(), expected(pictures::PictureKind::LettersByFrequency));
    QCOMPARE(w.View("ViewClasses").Picture(), expected(pictures::PictureKind::Classes));

    // An Add draws the pictures anew.
    const std::string before = w.View("ViewFollow").Picture();
    h.OpenInput("MnuAddFile", kOverlapping);
    QCOMPARE(w.View("ViewFollow").Picture(), expected(pictures::PictureKind::Follow));
    QVERIFY(w.View("ViewFollow").Picture() != before);
    QCOMPARE(w.View("ViewLengths").Picture(), expected(pictures::PictureKind::Lengths));

    // The heat map names the pair under the mouse and its weight: ｶ then ﾅ.
    SvgPictureView& follow = w.View("ViewFollow");
    // The pair comes from カナダ. The first index is the letter before and the second the letter
    // after, in the same order as in FollowMatrix.
    const pictures::Point centre = pictures::FollowCellCentre({16, 31});
    QMouseEvent move(QEvent::MouseMove, QPointF(centre.x, centre.y), QPointF(centre.x, centre.y),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the view, so the test does not depend on where the real mouse is.
    QApplication::sendEvent(&follow, &move);
    QCOMPARE(follow.toolTip(),
             QStringLiteral("「カ」→「ナ」　重み %1").arg(h.form.nameModel().FollowMatrix[16][31]));
    // The point (1, 1) lies outside the cells of the map, and the tooltip of the last cell must be
    // cleared there.
    QMouseEvent outside(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&follow, &outside);
    QCOMPARE(follow.toolTip(), QString());
}

void AnalysisFileCommandsTest::windowSavesPictures() {
    QTemporaryDir folder;
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", kFourWords);
    h.Trigger("MnuViewAnalyze");
    const AnalysisWindow w(h);

    // The save buttons act on the tab in front. Index 2 is 文字のつながり, the view named ViewFollow, and
    // the proposed file name follows from it.
    w.Tabs().setCurrentIndex(2);
    const QString svg = folder.filePath("follow.svg");
    h.platform.NextFileName(svg);
    w.Button("BtnSaveSvg").click();
    QCOMPARE(h.platform.fileDialogs.back().request.fileName, QStringLiteral("follow.svg"));
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    // The SVG file holds exactly the bytes the view shows, not a drawing made anew for the file.
    QCOMPARE(svgFile.readAll().toStdString(), w.View("ViewFollow").Picture());

    // Back to the letters tab, so the same pair of buttons now proposes letters.png.
    w.Tabs().setCurrentIndex(0);
    const QString png = folder.filePath("letters.png");
    h.platform.NextFileName(png);
    w.Button("BtnSavePng").click();
    QCOMPARE(h.platform.fileDialogs.back().request.fileName, QStringLiteral("letters.png"));
    const QImage image(png);
    // The PNG is drawn at twice the natural size in both directions: a hint of 400 by 300 would
    // give 800 by 600. An unreadable file would load as a null image and fail here too.
    QCOMPARE(image.size(), w.View("ViewLetters").sizeHint() * 2);
    QVERIFY(h.platform.messages.empty());

    // The folder is missing, so the image cannot be written. This must end in one message, the
    // first of the whole test.
    h.platform.NextFileName(folder.filePath("no-such-folder/x.png"));
    w.Button("BtnSavePng").click();
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    // Only the beginning is compared, the part that names the file that could not be saved.
    QVERIFY(
        h.platform.messages[0].text.startsWith(QStringLiteral("x.png を保存できませんでした。")));
}

QTEST_MAIN(AnalysisFileCommandsTest)
#include "analysis_file_commands_test.moc"
