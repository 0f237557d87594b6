// Open and Add of input files: scan the file into the word lists, rebuild
// the model from the whole corpus, and offer the file's words for the
// extraction list.
#include <QAction>
#include <QFile>
#include <QToolButton>

#include "model/CorpusAnalysis.h"
#include "scan/KatakanaScanner.h"
#include "ui/FmInput.h"
#include "ui/FmMain.h"
#include "ui/Platform.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kInputFilter =
    QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.TXT|抽出ﾌｧｲﾙ (*.sel)|*.SEL|すべてのﾌｧｲﾙ (*.*)|*.*");

// Enables the Run command however the analysis ends.
class RunEnabledOnExit {
public:
    explicit RunEnabledOnExit(TFormMain& form) : form_(form) {}
    ~RunEnabledOnExit() {
        form_.MnuCreateRun->setEnabled(true);
        form_.BtnRun->setEnabled(true);
    }
    RunEnabledOnExit(const RunEnabledOnExit&) = delete;
    RunEnabledOnExit& operator=(const RunEnabledOnExit&) = delete;

private:
    TFormMain& form_;
};

}  // namespace

void TFormMain::MnuOpenFileClick(QAction* entry) {
    NormalCursorOnExit normalCursor(platform_);
    try {
        OpenInputFile(entry);
    } catch (...) {
        // No progress text outlives its command.
        ShowStatus(*this, QString());
        throw;
    }
}

void TFormMain::OpenInputFile(QAction* entry) {
    const bool open = entry == MnuOpenFile;
    FileWords.Clear();
    if (open) CorpusWords.Clear();

    FileDialogRequest request;
    request.title = open ? QStringLiteral("解析のための入力ﾌｧｲﾙを開く")
                         : QStringLiteral("解析のための入力ﾌｧｲﾙを追加で開く");
    request.filter = kInputFilter;
    request.initialDir = ExeFolder();
    const std::optional<QString> chosen = platform_.OpenFileName(this, request);
    if (!chosen) return;
    const QString path = *chosen;

    platform_.SetScreenCursor(ScreenCursor::Hourglass);
    ShowStatus(*this, NamePart(path) + QStringLiteral("を読みこんでいます.."));
    StatusBarSink status(*this);
    ScanInputFile(QFile::encodeName(path).toStdString(), CorpusWords, FileWords, status);

    if (FileWords.Empty()) {
        platform_.ShowMessage(this,
                              QStringLiteral("入力ﾌｧｲﾙ中に検出対象の文字列はありませんでした"));
    } else {
        ShowStatus(*this, QStringLiteral("解析中です.."));
        {
            RunEnabledOnExit runEnabled(*this);
            AnalyzeCorpus(NameModel, NaturalCounts, CorpusWords);
        }
        ShowStatus(*this, QString());
        TFormInput formInput(platform_, this);
        formInput.SetWords(FileWords.Words());
        if (platform_.ExecDialog(formInput) == TFormInput::AnswerYes) {
            ShowStatus(*this, QStringLiteral("抽出ﾘｽﾄに追加中です.."));
            ListUpdate update(*ListSelect);
            MergeIntoList(FileWords.Words(), *ListSelect);
        }
    }

    if (open) {
        InputFileName = path;
        MnuAddFile->setEnabled(true);
    }
    UpdateSelectCommands(*this);
    ShowFileInfo(*this);
    ShowStatus(*this, QString());
}

}  // namespace kanaforge
