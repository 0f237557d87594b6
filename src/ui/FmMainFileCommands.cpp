// Open and Add of input files: scan the file into the word lists, rebuild
// the model from the whole corpus, and offer the file's words for the
// extraction list.
#include <QAction>
#include <QFile>
#include <QScopeGuard>
#include <QToolButton>

#include "model/CorpusAnalysis.h"
#include "scan/ScanInputFile.h"
#include "ui/FmInput.h"
#include "ui/FmMain.h"
#include "ui/ListMerge.h"
#include "ui/Platform.h"
#include "ui/Settings.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kInputFilter =
    QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|すべてのﾌｧｲﾙ (*.*)|*.*");

}  // namespace

void TFormMain::MnuOpenFileClick(QAction* entry, const QString& given) {
    const auto normalCursor = NormalCursorOnExit(platform_);
    try {
        OpenInputFile(entry, given);
    } catch (...) {
        // No progress text outlives its command.
        ShowStatus(*this, QString());
        throw;
    }
}

void TFormMain::OpenInputFile(QAction* entry, const QString& given) {
    const bool open = entry == MnuOpenFile;
    FileWords.Clear();
    if (open) {
        CorpusWords.Clear();
        CorpusFiles.clear();
    }

    std::optional<QString> chosen = given;
    if (given.isEmpty()) {
        FileDialogRequest request;
        request.title = open ? QStringLiteral("解析のための入力ﾌｧｲﾙを開く")
                             : QStringLiteral("解析のための入力ﾌｧｲﾙを追加で開く");
        request.filter = kInputFilter;
        request.initialDir = StartFolder(settings_.inputFolder);
        chosen = platform_.OpenFileName(this, request);
    }
    if (!chosen) return;
    const QString& path = *chosen;
    RememberInputFile(path);

    platform_.SetScreenCursor(ScreenCursor::Hourglass);
    ShowStatus(*this, NamePart(path) + QStringLiteral("を読みこんでいます.."));
    StatusBarSink status(*this);
    CorpusFiles.push_back(path.toStdString());
    ScanInputFile(QFile::encodeName(path).toStdString(), CorpusWords, FileWords, status);

    if (FileWords.Empty()) {
        platform_.ShowMessage(this,
                              QStringLiteral("入力ﾌｧｲﾙ中に検出対象の文字列はありませんでした"));
    } else {
        ShowStatus(*this, QStringLiteral("解析中です.."));
        {
            const auto runEnabled = qScopeGuard([this] {
                MnuCreateRun->setEnabled(true);
                MnuCreateRunSeed->setEnabled(true);
                BtnRun->setEnabled(true);
            });
            AnalyzeCorpus(NameModel, NaturalCounts, CorpusWords);
        }
        RememberAnalysis();
        ShowStatus(*this, QString());
        TFormInput formInput(platform_, this);
        formInput.SetWords(FileWords.Words());
        if (platform_.ExecDialog(formInput) == TFormInput::AnswerYes) {
            ShowStatus(*this, QStringLiteral("抽出ﾘｽﾄに追加中です.."));
            RecordListChange(QStringLiteral("挿入"), [this] {
                const auto repaintsHeld = HoldRepaints(*ListSelect);
                MergeIntoList(FileWords.Words(), *ListSelect);
            });
        }
    }

    if (open) {
        InputFileName = path;
        MnuAddFile->setEnabled(true);
        // A new corpus: the analysis file no longer holds what is learned.
        AnalyzeFileName.clear();
    }
    UpdateSelectCommands(*this);
    UpdateAnalyzeCommands();
    ShowFileInfo(*this);
    ShowStatus(*this, QString());
}

}  // namespace kanaforge
