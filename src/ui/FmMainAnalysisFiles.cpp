// The analysis-file commands of the main window (open, save, save under a
// new name) and the window of pictures of the model. The file format is the
// engine's (model/AnalysisFile.h). A file is read and checked whole before
// anything of the window's state is replaced, so a file that cannot be used
// changes nothing; its failure (FileError, AnalysisFileError) ends the
// command and goes to the general error report of RunCommand.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>

#include "ui/FmAnalysis.h"
#include "ui/FmMain.h"
#include "ui/Platform.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kAnalyzeFilter = QStringLiteral("解析ﾌｧｲﾙ (*.kfa)|*.KFA|すべてのﾌｧｲﾙ (*.*)|*.*");

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The input file's name with ".kfa" in place of its extension.
QString SuggestedAnalyzeName(const QString& inputFileName) {
    const QString base = QFileInfo(inputFileName).completeBaseName();
    return (base.isEmpty() ? QStringLiteral("解析") : base) + QStringLiteral(".kfa");
}

// The analysis-file dialogs start beside the analysis file in use, else in
// the selection folder.
QString AnalyzeStartFolder(const QString& analyzeFileName, const QString& selectFolder) {
    return analyzeFileName.isEmpty() ? selectFolder : QFileInfo(analyzeFileName).absolutePath();
}

}  // namespace

void TFormMain::ConnectAnalyzeCommands() {
    Bind(MnuOpenAnalyze, &TFormMain::MnuOpenAnalyzeClick);
    Bind(MnuSaveAnalyze, &TFormMain::MnuSaveAnalyzeClick);
    Bind(MnuSSaveAnalyze, &TFormMain::MnuSSaveAnalyzeClick);
    Bind(MnuViewAnalyze, &TFormMain::MnuViewAnalyzeClick);
    // After the options dialog's own handler: the lengths picture follows
    // the options.
    Bind(MnuOption, &TFormMain::RefreshFormAnalysis);
}

void TFormMain::UpdateAnalyzeCommands() {
    const bool learned = !LearnedAnalysis.words.Empty();
    MnuSaveAnalyze->setEnabled(learned && !AnalyzeFileName.isEmpty());
    MnuSSaveAnalyze->setEnabled(learned);
    MnuViewAnalyze->setEnabled(learned);
}

void TFormMain::RememberAnalysis() {
    LearnedAnalysis.words = CorpusWords;
    LearnedAnalysis.inputFiles = CorpusFiles;
    LearnedAnalysis.model = NameModel;
    LearnedAnalysis.natural = NaturalCounts;
    UpdateAnalyzeCommands();
    RefreshFormAnalysis();
}

void TFormMain::RefreshFormAnalysis() {
    if (FormAnalysis != nullptr && FormAnalysis->isVisible()) {
        FormAnalysis->ShowAnalysis(LearnedAnalysis, Options);
    }
}

void TFormMain::MnuOpenAnalyzeClick() {
    const std::optional<QString> path =
        platform_.OpenFileName(this, {QStringLiteral("解析ﾌｧｲﾙを開く"), kAnalyzeFilter, QString(),
                                      AnalyzeStartFolder(AnalyzeFileName, SelectFolder())});
    if (!path) return;
    platform_.SetScreenCursor(ScreenCursor::Hourglass);
    const auto normalCursor = NormalCursorOnExit(platform_);
    ShowStatus(*this, NamePart(*path) + QStringLiteral("を読みこんでいます.."));
    const auto clearStatus = qScopeGuard([this] { ShowStatus(*this, QString()); });

    Analysis analysis = ReadAnalysisFile(LocalPath(*path));

    // As after an Open of the files the analysis was learned from.
    CorpusWords = analysis.words;
    FileWords.Clear();
    CorpusFiles = analysis.inputFiles;
    NameModel = analysis.model;
    NaturalCounts = analysis.natural;
    LearnedAnalysis = std::move(analysis);
    InputFileName = *path;
    AnalyzeFileName = *path;
    MnuAddFile->setEnabled(true);
    MnuCreateRun->setEnabled(true);
    BtnRun->setEnabled(true);
    UpdateAnalyzeCommands();
    RefreshFormAnalysis();
    ShowFileInfo(*this);
}

void TFormMain::MnuSaveAnalyzeClick() {
    if (AnalyzeFileName.isEmpty() || LearnedAnalysis.words.Empty()) return;
    WriteAnalysisFile(LocalPath(AnalyzeFileName), LearnedAnalysis);
}

void TFormMain::MnuSSaveAnalyzeClick() {
    if (LearnedAnalysis.words.Empty()) return;
    const std::optional<QString> path = platform_.SaveFileName(
        this, {QString(), kAnalyzeFilter, SuggestedAnalyzeName(InputFileName),
               AnalyzeStartFolder(AnalyzeFileName, SelectFolder())});
    if (!path) return;
    if (QFileInfo::exists(*path) &&
        !platform_.AskYesNo(this,
                            QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？"))) {
        return;
    }
    WriteAnalysisFile(LocalPath(*path), LearnedAnalysis);
    AnalyzeFileName = *path;
    UpdateAnalyzeCommands();
}

void TFormMain::MnuViewAnalyzeClick() {
    if (LearnedAnalysis.words.Empty()) return;
    if (FormAnalysis == nullptr) {
        FormAnalysis = new TFormAnalysis(platform_, SelectFolder(), this);
        const QSize natural = FormAnalysis->sizeHint();
        FormAnalysis->resize(screen() != nullptr
                                 ? natural.boundedTo(screen()->availableGeometry().size())
                                 : natural);
    }
    FormAnalysis->show();
    FormAnalysis->raise();
    FormAnalysis->activateWindow();
    RefreshFormAnalysis();
}

}  // namespace kanaforge
