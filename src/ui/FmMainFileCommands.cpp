// Open and Add of input files: scan the file into the word lists, rebuild
// the model from the whole corpus, and offer the file's words for the
// extraction list. The reading and the analysis run off the window's thread
// on copies of the lists and the model, which replace the window's own only
// once both have ended: a stopped command changes nothing.
#include <QAction>
#include <QFile>
#include <QFileInfo>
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

// The size a read is measured against; 0 for a pipe or a device.
std::uint64_t ReadSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? static_cast<std::uint64_t>(info.size()) : 0;
}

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

std::optional<QString> TFormMain::AskInputFile(bool open) {
    FileDialogRequest request;
    request.title = open ? QStringLiteral("解析のための入力ﾌｧｲﾙを開く")
                         : QStringLiteral("解析のための入力ﾌｧｲﾙを追加で開く");
    request.filter = kInputFilter;
    request.initialDir = StartFolder(settings_.inputFolder);
    return platform_.OpenFileName(this, request);
}

void TFormMain::OpenInputFile(QAction* entry, const QString& given) {
    const bool open = entry == MnuOpenFile;
    const std::optional<QString> chosen = given.isEmpty() ? AskInputFile(open) : given;
    if (!chosen) {
        // Open starts a new corpus even when no file is chosen.
        FileWords.Clear();
        if (open) {
            CorpusWords.Clear();
            CorpusFiles.clear();
        }
        return;
    }
    const QString& path = *chosen;
    RememberInputFile(path);

    platform_.SetScreenCursor(ScreenCursor::Hourglass);
    std::optional<InputReading> reading = ReadInputFile(path, open);
    if (!reading) return;  // stopped: nothing changes
    KeepReading(*reading);

    // The dialogs below wait for the user, who is not kept waiting.
    platform_.SetScreenCursor(ScreenCursor::Normal);
    if (reading->learned) {
        NameModel = reading->learned->model;
        NaturalCounts = reading->learned->natural;
        RememberAnalysis();
        TFormInput formInput(platform_, this);
        formInput.SetWords(FileWords.Words());
        if (platform_.ExecDialog(formInput) == TFormInput::AnswerYes) {
            ShowStatus(*this, QStringLiteral("抽出ﾘｽﾄに追加中です.."));
            RecordListChange(QStringLiteral("挿入"), [this] {
                const auto repaintsHeld = HoldRepaints(*ListSelect);
                MergeIntoList(FileWords.Words(), *ListSelect);
            });
        }
    } else {
        platform_.ShowMessage(this,
                              QStringLiteral("入力ﾌｧｲﾙ中に検出対象の文字列はありませんでした"));
    }

    if (open) {
        InputFileName = path;
        InputFileNote = InputReportNote(reading->report);
        MnuAddFile->setEnabled(true);
        // A new corpus: the analysis file no longer holds what is learned.
        AnalyzeFileName.clear();
    }
    UpdateSelectCommands(*this);
    UpdateAnalyzeCommands();
    ShowFileInfo(*this);
    ShowStatus(*this, QString());
}

std::optional<TFormMain::InputReading> TFormMain::ReadInputFile(const QString& path, bool open) {
    InputReading reading;
    if (!open) {
        reading.corpusWords = CorpusWords;
        reading.corpusFiles = CorpusFiles;
    }
    reading.corpusFiles.push_back(path.toStdString());

    ShowStatus(*this, NamePart(path) + QStringLiteral("を読みこんでいます.."));
    const std::string localPath = QFile::encodeName(path).toStdString();
    const InputOptions options{conditions_.inputEncoding};
    bool read = false;
    try {
        read = RunLongWork(
            [&](StatusSink& status) {
                reading.report = ScanInputFile(localPath, reading.corpusWords, reading.fileWords,
                                               status, options);
            },
            ReadSize(path));
    } catch (...) {
        // The words found before the failure stay in the lists.
        KeepReading(reading);
        throw;
    }
    ShowStatus(*this, QString());
    if (!read) return std::nullopt;
    if (reading.fileWords.Empty()) return reading;  // the model stays as it is

    ShowStatus(*this, QStringLiteral("解析中です.."));
    auto learned = std::make_unique<InputReading::Learned>();
    bool analysed = false;
    try {
        analysed = RunLongWork([&](StatusSink&) {
            AnalyzeCorpus(learned->model, learned->natural, reading.corpusWords);
        });
    } catch (...) {
        // The reading stands; the run commands are offered as after any
        // analysis.
        KeepReading(reading);
        EnableRunCommands();
        throw;
    }
    ShowStatus(*this, QString());
    if (!analysed) return std::nullopt;
    EnableRunCommands();
    reading.learned = std::move(learned);
    return reading;
}

void TFormMain::KeepReading(InputReading& reading) {
    CorpusWords = std::move(reading.corpusWords);
    FileWords = std::move(reading.fileWords);
    CorpusFiles = std::move(reading.corpusFiles);
}

void TFormMain::EnableRunCommands() {
    MnuCreateRun->setEnabled(true);
    MnuCreateRunSeed->setEnabled(true);
    BtnRun->setEnabled(true);
}

}  // namespace kanaforge
