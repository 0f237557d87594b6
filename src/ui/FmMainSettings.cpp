// The settings kept between runs (options, window position, folders, recent
// files), the 「最近使ったﾌｧｲﾙ」 submenu, and files handed to the window from
// outside: the command line and drag and drop.
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "ui/FmMain.h"
#include "ui/FmOption.h"
#include "ui/Platform.h"
#include "ui/SubProc.h"

namespace kanaforge {

namespace {

// Only the end of the name decides, in either case: "A.SEL" counts, "a.sel.txt" does not, and the
// contents are not looked at.
bool IsSelectionFile(const QString& path) {
    return path.endsWith(QStringLiteral(".sel"), Qt::CaseInsensitive);
}

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

}  // namespace

void TFormMain::LoadStoredSettings() {
    settingsStore_ = OpenSettingsStore();
    settings_ = LoadSettings(*settingsStore_);
    Options = settings_.options;
    FormOption->SetChoices(Options.lengthMode, Options.maxLengthSource, Options.composeStyle);
    // With no stored geometry the window keeps the placement it already has.
    if (!settings_.windowGeometry.isEmpty()) restoreGeometry(settings_.windowGeometry);
}

// Options and the window position live outside settings_ and are copied in just before each save;
// folders and recent files are changed in settings_ directly. Without an open store nothing is
// written.
void TFormMain::StoreSettings() {
    if (!settingsStore_) return;
    settings_.options = Options;
    settings_.windowGeometry = saveGeometry();
    SaveSettings(*settingsStore_, settings_);
}

// OpenInputFile calls this before reading, so a file whose reading fails or is stopped is still
// listed. The absolute path keeps the entry usable when the current folder differs later.
void TFormMain::RememberInputFile(const QString& path) {
    settings_.inputFolder = FolderOf(path);
    RememberRecentFile(settings_.recentInputs, QFileInfo(path).absoluteFilePath());
    StoreSettings();
}

void TFormMain::RememberSelectionFile(const QString& path) {
    settings_.selectFolder = FolderOf(path);
    RememberRecentFile(settings_.recentSelections, QFileInfo(path).absoluteFilePath());
    StoreSettings();
}

// The entries are made anew each time the submenu is about to show, so code that changes the
// recent lists need not refresh it.
void TFormMain::CreateRecentMenu() {
    MnuRecent = new QMenu(QStringLiteral("最近使ったﾌｧｲﾙ"), MnuFile);
    MnuRecent->setObjectName(QStringLiteral("MnuRecent"));
    MnuFile->insertMenu(N3, MnuRecent);
    connect(MnuRecent, &QMenu::aboutToShow, this, &TFormMain::FillRecentMenu);
}

// Input files first, then selection files, each most recent first.
void TFormMain::FillRecentMenu() {
    MnuRecent->clear();
    auto addEntries = [this](const QStringList& paths, bool selection) {
        for (const QString& path : paths) {
            QAction* entry = MnuRecent->addAction(QFileInfo(path).fileName());
            entry->setToolTip(path);
            entry->setStatusTip(path);
            entry->setData(path);
            // The path is captured by value, since opening the file changes the very list it came
            // from.
            connect(entry, &QAction::triggered, this, [this, path, selection] {
                RunCommand([=, this] { OpenRecentFile(path, selection); });
            });
        }
    };
    addEntries(settings_.recentInputs, false);
    if (!settings_.recentInputs.isEmpty() && !settings_.recentSelections.isEmpty())
        MnuRecent->addSeparator();
    addEntries(settings_.recentSelections, true);
    if (MnuRecent->isEmpty()) MnuRecent->addAction(QStringLiteral("（なし）"))->setEnabled(false);
}

void TFormMain::OpenRecentFile(const QString& path, bool selection) {
    // A folder of that name counts as missing too. The entry leaves only its own list, and the
    // change is stored before the message shows.
    if (!QFileInfo(path).isFile()) {
        (selection ? settings_.recentSelections : settings_.recentInputs).removeAll(path);
        StoreSettings();
        platform_.ShowMessage(this, QFileInfo(path).fileName() +
                                        QStringLiteral(" が見つかりません。"
                                                       "最近使ったﾌｧｲﾙの一覧から外しました。"));
        return;
    }
    if (selection)
        OpenSelectionFile(path);
    else
        MnuOpenFileClick(MnuOpenFile, path);
}

// A selection file ignores addAsInput. For other files, adding needs MnuAddFile enabled; otherwise
// the file is opened as a new corpus.
void TFormMain::OpenGivenFile(const QString& path, bool addAsInput) {
    RunCommand([&] {
        if (IsSelectionFile(path))
            OpenSelectionFile(path);
        else
            MnuOpenFileClick(addAsInput && MnuAddFile->isEnabled() ? MnuAddFile : MnuOpenFile,
                             path);
    });
}

}  // namespace kanaforge
