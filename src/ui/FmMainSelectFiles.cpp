// The selection-file commands of the main window: open, add, save and save
// under a new name. The file format is the engine's (text/SelectionFile.h);
// these handlers ask for the file, call the engine and refresh the window.
// A file saved in UTF-8 by an editor opens too (text/SelectionDecoding.h).
// A failure of the engine (FileError) ends the command and goes to the
// general error report of RunCommand.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStatusBar>

#include "text/SelectionDecoding.h"
#include "text/SelectionFile.h"
#include "ui/FmMain.h"
#include "ui/ListMerge.h"
#include "ui/Platform.h"
#include "ui/Settings.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

const QString kSelectFilter = QStringLiteral("抽出ﾌｧｲﾙ (*.sel)|*.SEL");
const QString kNewSelectName = QStringLiteral("新規抽出.sel");

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The lines of a selection file in whatever encoding it was saved; nothing,
// after telling the user which line, when a line has no Shift-JIS form:
// the list holds only what its own file format can keep.
std::optional<std::vector<std::string>> ReadSelectionLines(Platform& platform, QWidget* parent,
                                                           const QString& path) {
    DecodedSelection decoded = ReadDecodedSelectionFile(LocalPath(path));
    if (decoded.unconvertibleLine == 0) return std::move(decoded.entries);
    const std::string_view encoding = EncodingDisplayName(decoded.encoding);
    platform.ShowMessage(
        parent,
        QStringLiteral("%1 を読みこめませんでした。%2 として読むと、%3 行目「%4」に、"
                       "Shift-JIS で表せない文字か正しくない文字があります。"
                       "抽出ﾌｧｲﾙは Shift-JIS で保存するため、その文字を直してから開いてください。"
                       "抽出ﾘｽﾄは変わりません。")
                .arg(NamePart(path),
                     QString::fromLatin1(encoding.data(), static_cast<qsizetype>(encoding.size())))
                .arg(decoded.unconvertibleLine)
                .arg(QString::fromUtf8(decoded.unconvertibleText)) +
            QStringLiteral("\n\n場所：") + QDir::toNativeSeparators(path));
    return std::nullopt;
}

// The open dialogs start in the folder last used for a selection file, else
// in the selection folder, else in the documents or home folder.
QString OpenStartFolder(const TFormMain& form) {
    if (QFileInfo(form.LastSelectFolder()).isDir()) return form.LastSelectFolder();
    return QFileInfo(form.SelectFolder()).isDir() ? form.SelectFolder() : StartFolder(QString());
}

// The input file's name with ".sel" in place of its extension (everything
// from the last "."), or the name for a new list when no input file was
// opened.
QString SuggestedSelectName(const QString& inputFileName) {
    if (inputFileName.isEmpty()) return kNewSelectName;
    const QString name = NamePart(inputFileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".sel");
}

}  // namespace

void TFormMain::MnuOpenSelectClick() { OpenSelectionFile(QString()); }

void TFormMain::OpenSelectionFile(const QString& given) {
    if (ListSelect->Count() > 0 &&
        !platform_.AskYesNo(
            this, QStringLiteral(
                      "抽出ﾘｽﾄの内容が、抽出ﾌｧｲﾙのﾃﾞｰﾀで上書きされますが、よろしいですか？"))) {
        return;
    }
    std::optional<QString> path = given;
    if (given.isEmpty()) {
        path = platform_.OpenFileName(this, {QStringLiteral("抽出ﾌｧｲﾙを開く"), kSelectFilter,
                                             QString(), OpenStartFolder(*this)});
    }
    if (!path) return;
    RememberSelectionFile(*path);
    ShowStatus(*this, NamePart(*path) + QStringLiteral("を読みこんでいます.."));
    const auto clearStatus = qScopeGuard([this] { ShowStatus(*this, QString()); });

    // The file name is taken only once the file has been read: a file that
    // could not be read must not become the target of the next Ctrl+S.
    const std::optional<std::vector<std::string>> read = ReadSelectionLines(platform_, this, *path);
    if (!read) return;
    const std::vector<std::string>& lines = *read;
    RecordListChange(QStringLiteral("抽出ﾌｧｲﾙを開く"), [&] {
        SelectFileName = *path;
        const auto repaintsHeld = HoldRepaints(*ListSelect);
        ListSelect->SetEntries(lines);
    });
    MarkListSelectSaved();
    if (ListSelect->Count() == 0) {
        platform_.ShowMessage(this,
                              QStringLiteral("読みこんだ抽出ﾌｧｲﾙ中に、ﾃﾞｰﾀはありませんでした"));
    }
    ShowFileInfo(*this);
    UpdateSelectCommands(*this);
}

void TFormMain::MnuAddSelectClick() {
    const std::optional<QString> path = platform_.OpenFileName(
        this,
        {QStringLiteral("抽出ﾌｧｲﾙを追加で開く"), kSelectFilter, QString(), OpenStartFolder(*this)});
    if (!path) return;
    RememberSelectionFile(*path);
    ShowStatus(*this, NamePart(*path) + QStringLiteral("を追加で読みこんでいます.."));
    const auto refresh = qScopeGuard([this] {
        ShowFileInfo(*this);
        UpdateSelectCommands(*this);
        ShowStatus(*this, QString());
    });
    platform_.SetScreenCursor(ScreenCursor::Hourglass);
    const auto normalCursor = NormalCursorOnExit(platform_);

    const std::optional<std::vector<std::string>> read = ReadSelectionLines(platform_, this, *path);
    if (!read) return;
    const std::vector<std::string>& lines = *read;
    if (lines.empty()) {
        platform_.ShowMessage(
            this, QStringLiteral("追加で読みこんた抽出ﾌｧｲﾙ中に、ﾃﾞｰﾀはありませんでした"));
        return;
    }
    RecordListChange(QStringLiteral("抽出ﾌｧｲﾙを追加"), [&] {
        const auto repaintsHeld = HoldRepaints(*ListSelect);
        MergeIntoList(lines, *ListSelect);
    });
}

void TFormMain::MnuSaveSelectClick() {
    if (SelectFileName.isEmpty()) return;
    WriteSelectionFile(LocalPath(SelectFileName), ListSelect->Entries());
    MarkListSelectSaved();
    ShowSavedNotice();
}

void TFormMain::ShowSavedNotice() {
    StatusBar1->showMessage(QStringLiteral("保存しました"), kSavedNoticeMs);
}

void TFormMain::MnuSSaveSelectClick() {
    // No title and no default extension: the system's title shows, and a
    // name typed without an extension is used as typed.
    const std::optional<QString> path = platform_.SaveFileName(
        this,
        {QString(), kSelectFilter, SuggestedSelectName(InputFileName), OpenStartFolder(*this)});
    if (!path) return;
    if (QFileInfo::exists(*path) &&
        !platform_.AskYesNo(this,
                            QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？"))) {
        return;
    }
    WriteSelectionFile(LocalPath(*path), ListSelect->Entries());
    MarkListSelectSaved();
    ShowSavedNotice();
    RememberSelectionFile(*path);
    SelectFileName = *path;
    ShowFileInfo(*this);
    UpdateSelectCommands(*this);
}

}  // namespace kanaforge
