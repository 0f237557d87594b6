// The analysis-file commands of the main window (open, save, save under a
// new name) and the window of pictures of the model. The file format is the
// engine's (model/AnalysisFile.h); a file is read and checked whole before
// anything of the window's state is replaced, so a bad file changes nothing.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QToolButton>

#include "ui/FileErrorText.h"
#include "ui/FmAnalysis.h"
#include "ui/FmMain.h"
#include "ui/Platform.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kAnalyzeFilter = QStringLiteral("解析ﾌｧｲﾙ (*.kfa)|*.KFA|すべてのﾌｧｲﾙ (*.*)|*.*");

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The input file's name with ".kfa" in place of its extension.
QString SuggestedAnalyzeName(const QString& inputFileName) {
    const QFileInfo input(inputFileName);
    return (input.completeBaseName().isEmpty() ? QStringLiteral("解析")
                                               : input.completeBaseName()) +
           QStringLiteral(".kfa");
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
    UpdateAnalyzeCommands();
    RefreshFormAnalysis();
}

void TFormMain::RefreshFormAnalysis() {
    if (FormAnalysis != nullptr && FormAnalysis->isVisible()) {
        FormAnalysis->ShowAnalysis(LearnedAnalysis, Options);
    }
}

void TFormMain::MnuOpenAnalyzeClick() {
    const QString startFolder =
        AnalyzeFileName.isEmpty() ? SelectFolder() : QFileInfo(AnalyzeFileName).absolutePath();
    const std::optional<QString> path = platform_.OpenFileName(
        this, {QStringLiteral("解析ﾌｧｲﾙを開く"), kAnalyzeFilter, QString(), startFolder});
    if (!path) return;
    platform_.SetScreenCursor(ScreenCursor::Hourglass);
    NormalCursorOnExit normalCursor(platform_);
    ShowStatus(*this, NamePart(*path) + QStringLiteral("を読みこんでいます.."));
    Analysis analysis;
    try {
        analysis = ReadAnalysisFile(LocalPath(*path));
    } catch (const FileError& error) {
        ShowStatus(*this, QString());
        platform_.ShowMessage(this, QStringLiteral("解析ﾌｧｲﾙ「%1」を開けません。\n%2")
                                        .arg(Shown(*path), FileErrorText(error)));
        return;
    } catch (const AnalysisFileError& error) {
        ShowStatus(*this, QString());
        platform_.ShowMessage(this, QStringLiteral("解析ﾌｧｲﾙ「%1」は使えません。\n%2")
                                        .arg(Shown(*path), AnalysisProblemText(error.Problem())));
        return;
    }

    // As after an Open of the files the analysis was learned from.
    CorpusWords = analysis.words;
    FileWords.Clear();
    CorpusFiles = analysis.inputFiles;
    NameModel = analysis.model;
    LearnedAnalysis = std::move(analysis);
    InputFileName = *path;
    AnalyzeFileName = *path;
    MnuAddFile->setEnabled(true);
    MnuCreateRun->setEnabled(true);
    BtnRun->setEnabled(true);
    UpdateAnalyzeCommands();
    RefreshFormAnalysis();
    ShowFileInfo(*this);
    ShowStatus(*this, QString());
}

void TFormMain::MnuSaveAnalyzeClick() {
    if (AnalyzeFileName.isEmpty() || LearnedAnalysis.words.Empty()) return;
    try {
        WriteAnalysisFile(LocalPath(AnalyzeFileName), LearnedAnalysis);
    } catch (const FileError& error) {
        platform_.ShowMessage(this, QStringLiteral("解析ﾌｧｲﾙ「%1」に保存できません。\n%2")
                                        .arg(Shown(AnalyzeFileName), FileErrorText(error)));
    }
}

void TFormMain::MnuSSaveAnalyzeClick() {
    if (LearnedAnalysis.words.Empty()) return;
    const QString startFolder =
        AnalyzeFileName.isEmpty() ? SelectFolder() : QFileInfo(AnalyzeFileName).absolutePath();
    const std::optional<QString> path = platform_.SaveFileName(
        this, {QString(), kAnalyzeFilter, SuggestedAnalyzeName(InputFileName), startFolder});
    if (!path) return;
    if (QFileInfo::exists(*path) &&
        !platform_.AskYesNo(this,
                            QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？"))) {
        return;
    }
    try {
        WriteAnalysisFile(LocalPath(*path), LearnedAnalysis);
    } catch (const FileError& error) {
        platform_.ShowMessage(this, QStringLiteral("解析ﾌｧｲﾙ「%1」に保存できません。\n%2")
                                        .arg(Shown(*path), FileErrorText(error)));
        return;
    }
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
