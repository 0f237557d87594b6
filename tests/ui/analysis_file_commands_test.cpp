// The analysis-file commands and the window of pictures, through the real
// main window and the scripted platform: what each command enables, a file
// that brings back the state of an Open of the original files, bad files
// that change nothing, saving, and FormAnalysis.
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "MainWindowHarness.h"
#include "model/AnalysisFile.h"
#include "pictures/ModelPictures.h"
#include "ui/FmAnalysis.h"
#include "ui/MemoText.h"
#include "ui/SvgPictureView.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

const char* const kFourWords = "ui_input_four_katakana_words.txt";
const char* const kOverlapping = "ui_add_overlapping_words.txt";
const QString kAnalyzeFilter = "解析ﾌｧｲﾙ (*.kfa)|*.KFA|すべてのﾌｧｲﾙ (*.*)|*.*";
const QStringList kAnalyzeCommands = {"MnuOpenAnalyze", "MnuSaveAnalyze", "MnuSSaveAnalyze",
                                      "MnuViewAnalyze"};

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The analysis file of the four-word fixture, as the program saves it.
QString SaveFourWordsFile(const QTemporaryDir& folder) {
    const QString path = folder.filePath("four.kfa");
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords);
    h.platform.NextFileName(path);
    h.form.MnuSSaveAnalyze->trigger();
    return path;
}

void OpenAnalyze(MainWindowHarness& h, const QString& path) {
    h.platform.NextFileName(path);
    h.form.MnuOpenAnalyze->trigger();
}

// What a bad file must leave as it was.
struct WindowState {
    std::vector<std::string> corpus;
    NameModel model;
    QString inputFileName;
    QString analyzeFileName;
    std::vector<std::string> selectList;
    QString memo;

    explicit WindowState(const TFormMain& form)
        : corpus(form.CorpusWords.Words()),
          model(form.NameModel),
          inputFileName(form.InputFileName),
          analyzeFileName(form.AnalyzeFileName),
          selectList(form.ListSelect->Entries()),
          memo(form.MemoFileInfo->toPlainText()) {}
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
    for (QAction* entry : {h.form.MnuOpenAnalyze, h.form.N1, h.form.MnuSaveAnalyze,
                           h.form.MnuSSaveAnalyze, h.form.MnuViewAnalyze})
        QVERIFY(entry->isVisible());
    QCOMPARE(h.form.MnuViewAnalyze->text(), QStringLiteral("解析結果を見る.."));
    QCOMPARE(h.form.MnuCreate->actions().last(), h.form.MnuViewAnalyze);
}

void AnalysisFileCommandsTest::enabledCommands_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("enabled");
    const QStringList open = {"MnuOpenAnalyze"};
    const QStringList learned = open + QStringList{"MnuSSaveAnalyze", "MnuViewAnalyze"};
    const QStringList all = learned + QStringList{"MnuSaveAnalyze"};
    QTest::newRow("start") << "" << open;
    QTest::newRow("text without katakana") << "none" << open;
    QTest::newRow("bad analysis file") << "bad" << open;
    QTest::newRow("text opened") << "text" << learned;
    QTest::newRow("text, then open cancelled") << "text cancel" << learned;
    QTest::newRow("text, then bad analysis file") << "text bad" << learned;
    QTest::newRow("text saved as") << "text save-as" << all;
    QTest::newRow("analysis file opened") << "kfa" << all;
    QTest::newRow("analysis file, then text added") << "kfa add" << all;
    QTest::newRow("analysis file, then text opened") << "kfa text" << learned;
}

void AnalysisFileCommandsTest::enabledCommands() {
    QFETCH(QString, steps);
    QFETCH(QStringList, enabled);
    QTemporaryDir folder;
    const QString file = SaveFourWordsFile(folder);
    MainWindowHarness h;
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "none") {
            h.OpenInput(h.form.MnuOpenFile, "ui_input_no_katakana.txt");
        } else if (step == "bad") {
            OpenAnalyze(h, DataFile("kfa_version_2.kfa"));
        } else if (step == "text") {
            h.OpenInput(h.form.MnuOpenFile, kFourWords);
        } else if (step == "cancel") {
            h.platform.NextFileCancel();
            h.form.MnuOpenFile->trigger();
        } else if (step == "save-as") {
            h.platform.NextFileName(folder.filePath("saved.kfa"));
            h.form.MnuSSaveAnalyze->trigger();
        } else if (step == "kfa") {
            OpenAnalyze(h, file);
        } else if (step == "add") {
            h.OpenInput(h.form.MnuAddFile, kOverlapping);
        }
    }
    for (const QString& command : kAnalyzeCommands)
        QVERIFY2(h.Enabled(command) == enabled.contains(command), qPrintable(command));
}

void AnalysisFileCommandsTest::openedFileActsAsAnOpenOfItsTextFiles() {
    QTemporaryDir folder;
    const QString file = SaveFourWordsFile(folder);
    MainWindowHarness text, analysis;
    text.OpenInput(text.form.MnuOpenFile, kFourWords);
    OpenAnalyze(analysis, file);

    QCOMPARE(analysis.platform.fileDialogs.at(0).request.title, QStringLiteral("解析ﾌｧｲﾙを開く"));
    QCOMPARE(analysis.platform.fileDialogs.at(0).request.filter, kAnalyzeFilter);
    QVERIFY(analysis.platform.messages.empty());
    QCOMPARE(analysis.platform.cursorChanges,
             std::vector<ScreenCursor>({ScreenCursor::Hourglass, ScreenCursor::Normal}));
    QCOMPARE(analysis.form.InputFileName, file);
    QCOMPARE(MemoLines(*analysis.form.MemoFileInfo).at(0), QStringLiteral("入力ﾌｧｲﾙ名 > four.kfa"));
    QCOMPARE(analysis.form.StatusBar1->currentMessage(), QString());
    QCOMPARE(analysis.form.CorpusWords.Words(), text.form.CorpusWords.Words());
    QVERIFY(analysis.form.NameModel == text.form.NameModel);
    QVERIFY(analysis.form.ListSelect->Entries().empty());
    for (const char* command : {"MnuAddFile", "MnuCreateRun", "BtnRun"})
        QVERIFY2(analysis.Enabled(command) && text.Enabled(command), command);

    // Add and Run go on from the file as from the text.
    text.OpenInput(text.form.MnuAddFile, kOverlapping);
    analysis.OpenInput(analysis.form.MnuAddFile, kOverlapping);
    QCOMPARE(analysis.form.CorpusWords.Words(), text.form.CorpusWords.Words());
    QVERIFY(analysis.form.NameModel == text.form.NameModel);
    QCOMPARE(analysis.form.InputFileName, file);
    text.form.Random = std::make_unique<MersenneRandom>(77);
    analysis.form.Random = std::make_unique<MersenneRandom>(77);
    text.form.MnuCreateRun->trigger();
    analysis.form.MnuCreateRun->trigger();
    QCOMPARE(analysis.form.ListCreate->Entries(), text.form.ListCreate->Entries());
    QCOMPARE(analysis.form.ListCreate->Count(), 20);
}

void AnalysisFileCommandsTest::badFileChangesNothing_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not JSON") << "kfa_selection_file_instead.kfa"
                              << "JSON として読めません（1 行目に書式の誤りがあります）";
    QTest::newRow("version 2") << "kfa_version_2.kfa"
                               << "版 2 の解析ﾌｧｲﾙには対応していません（対応する版は 1 です）";
    QTest::newRow("model disagrees with the words")
        << "kfa_word_count_disagrees.kfa"
        << "解析結果の model.WordCount が 5 ですが、単語を解析しなおすと 4 になります";
    QTest::newRow("missing") << "kfa_no_such_file.kfa"
                             << "ﾌｧｲﾙを開けませんでした（ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません）";
}

void AnalysisFileCommandsTest::badFileChangesNothing() {
    QFETCH(QString, fixture);
    QFETCH(QString, reason);
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kOverlapping, PressYes);
    const WindowState before(h.form);
    OpenAnalyze(h, DataFile(fixture.toUtf8().constData()));

    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    const QString message = h.platform.messages[0].text;
    QVERIFY2(message.contains(DataFile(fixture.toUtf8().constData())), qPrintable(message));
    QVERIFY2(message.endsWith("\n" + reason), qPrintable(message));
    QVERIFY(WindowState(h.form) == before);
    QCOMPARE(h.platform.cursor, ScreenCursor::Normal);
    QCOMPARE(h.form.StatusBar1->currentMessage(), QString());
}

void AnalysisFileCommandsTest::saveAsAndSave() {
    QTemporaryDir folder;
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords);
    const QString path = folder.filePath("mine.kfa");
    h.platform.NextFileName(path);
    h.form.MnuSSaveAnalyze->trigger();
    const FileDialogRequest& request = h.platform.fileDialogs.back().request;
    QCOMPARE(request.filter, kAnalyzeFilter);
    QCOMPARE(request.fileName, QStringLiteral("ui_input_four_katakana_words.kfa"));
    QCOMPARE(request.initialDir, h.form.SelectFolder());
    QCOMPARE(h.form.AnalyzeFileName, path);
    Analysis saved = ReadAnalysisFile(LocalPath(path));
    QCOMPARE(saved.words.Words(), h.form.CorpusWords.Words());
    QVERIFY(saved.model == h.form.NameModel);
    QCOMPARE(saved.inputFiles, std::vector<std::string>{DataFile(kFourWords).toStdString()});

    // 上書き保存 after an Add writes the grown corpus into the same file.
    h.OpenInput(h.form.MnuAddFile, kOverlapping);
    h.form.MnuSaveAnalyze->trigger();
    saved = ReadAnalysisFile(LocalPath(path));
    QCOMPARE(saved.words.Words(), h.form.CorpusWords.Words());
    QCOMPARE(saved.inputFiles.size(), std::size_t{2});

    // Saving under the name of an existing file asks first; No keeps it.
    const QString other = folder.filePath("other.kfa");
    QFile(other).open(QIODevice::WriteOnly);
    h.platform.NextFileName(other);
    h.platform.NextAnswer(false);
    h.form.MnuSSaveAnalyze->trigger();
    QCOMPARE(h.platform.questions.back().text,
             QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？"));
    QCOMPARE(QFileInfo(other).size(), 0);
    QCOMPARE(h.form.AnalyzeFileName, path);
    QVERIFY(h.platform.messages.empty());
}

void AnalysisFileCommandsTest::failedSaveIsReported() {
    QTemporaryDir folder;
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords);
    const QString path = folder.filePath("no-such-folder/mine.kfa");
    h.platform.NextFileName(path);
    h.form.MnuSSaveAnalyze->trigger();
    QCOMPARE(h.platform.Messages(),
             QStringList({QStringLiteral("解析ﾌｧｲﾙ「%1」に保存できません。\n"
                                         "保存先のﾌｫﾙﾀﾞに一時ﾌｧｲﾙを作れませんでした"
                                         "（ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません）")
                              .arg(path)}));
    QCOMPARE(h.form.AnalyzeFileName, QString());
    QVERIFY(!h.Enabled("MnuSaveAnalyze"));
}

void AnalysisFileCommandsTest::windowShowsThePicturesOfTheModel() {
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords);
    h.form.MnuViewAnalyze->trigger();
    TFormAnalysis* window = h.form.FormAnalysis;
    QVERIFY(window != nullptr && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("解析結果"));
    QStringList tabs;
    for (int i = 0; i < window->TabPictures->count(); ++i) tabs << window->TabPictures->tabText(i);
    QCOMPARE(tabs, QStringList({"文字の頻度", "語の長さ", "文字のつながり", "母音と記号"}));

    const auto expected = [&](pictures::PictureKind kind) {
        return pictures::DrawPicture(kind, h.form.NameModel, h.form.CorpusWords, h.form.Options);
    };
    QCOMPARE(window->ViewLetters->Picture(), expected(pictures::PictureKind::Letters));
    window->ChkByFrequency->setChecked(true);
    QCOMPARE(window->ViewLetters->Picture(), expected(pictures::PictureKind::LettersByFrequency));
    QCOMPARE(window->ViewClasses->Picture(), expected(pictures::PictureKind::Classes));

    // An Add draws the pictures anew.
    const std::string before = window->ViewFollow->Picture();
    h.OpenInput(h.form.MnuAddFile, kOverlapping);
    QCOMPARE(window->ViewFollow->Picture(), expected(pictures::PictureKind::Follow));
    QVERIFY(window->ViewFollow->Picture() != before);
    QCOMPARE(window->ViewLengths->Picture(), expected(pictures::PictureKind::Lengths));

    // The heat map names the pair under the mouse and its weight: ｶ then ﾅ.
    const pictures::LetterPair pair{16, 31};
    const pictures::Point centre = pictures::FollowCellCentre(pair);
    QMouseEvent move(QEvent::MouseMove, QPointF(centre.x, centre.y), QPointF(centre.x, centre.y),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->ViewFollow, &move);
    QCOMPARE(window->ViewFollow->toolTip(),
             QStringLiteral("「カ」→「ナ」　重み %1").arg(h.form.NameModel.FollowMatrix[16][31]));
    QMouseEvent outside(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window->ViewFollow, &outside);
    QCOMPARE(window->ViewFollow->toolTip(), QString());
}

void AnalysisFileCommandsTest::windowSavesPictures() {
    QTemporaryDir folder;
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, kFourWords);
    h.form.MnuViewAnalyze->trigger();
    TFormAnalysis* window = h.form.FormAnalysis;

    window->TabPictures->setCurrentIndex(2);
    const QString svg = folder.filePath("follow.svg");
    h.platform.NextFileName(svg);
    window->BtnSaveSvg->click();
    QCOMPARE(h.platform.fileDialogs.back().request.fileName, QStringLiteral("follow.svg"));
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QCOMPARE(svgFile.readAll().toStdString(), window->ViewFollow->Picture());

    window->TabPictures->setCurrentIndex(0);
    const QString png = folder.filePath("letters.png");
    h.platform.NextFileName(png);
    window->BtnSavePng->click();
    QCOMPARE(h.platform.fileDialogs.back().request.fileName, QStringLiteral("letters.png"));
    const QImage image(png);
    QCOMPARE(image.size(), window->ViewLetters->sizeHint() * 2);
    QVERIFY(h.platform.messages.empty());

    h.platform.NextFileName(folder.filePath("no-such-folder/x.png"));
    window->BtnSavePng->click();
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    QVERIFY(h.platform.messages[0].text.startsWith(QStringLiteral("図を「")));
}

QTEST_MAIN(AnalysisFileCommandsTest)
#include "analysis_file_commands_test.moc"
