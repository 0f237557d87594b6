// The main window FormMain: its controls, menu and tool bar, the state it
// owns for the whole run, and the handlers of its commands. Controls and
// state are the window's own; tests reach the controls by their object
// names and read the state through the const accessors.
//
// Where the handlers live:
//   FmMain.cpp              construction, start-up (FormCreate), FormClose,
//                           the general error report, help, about box, Exit
//   FmMainControls.cpp      building the controls, the menu and the tool bar
//   FmMainFileCommands.cpp  Open and Add of input files (MnuOpenFileClick)
//   FmMainLongWork.cpp      long work off the window's thread, with its
//                           progress and every other command held
//   FmMainRun.cpp           the Run command (MnuCreateRunClick)
//   FmMainBatch.cpp         a run under the name conditions, its seed, the
//                           run with a typed seed, and the romaji shown
//   FmMainListCommands.cpp  extraction-list commands and the options command
//                           (MnuOptionClick)
//   FmMainSelectFiles.cpp   the selection-file commands
//   FmMainExportList.cpp    the extraction list written out as UTF-8 text
//   FmMainKeyboard.cpp      the keys of the two lists and copying names
//   FmMainDrop.cpp          files dropped on the window
//   FmMainSettings.cpp      the settings kept between runs, the recent
//                           files and the files given from outside
//   FmMainUndo.cpp          undo and redo of the extraction list, and the
//                           question about unsaved changes on closing
//   FmMainAnalysisFiles.cpp the analysis-file commands and the window of
//                           pictures of the model (FormAnalysis)
//   SubProc.cpp             ShowStatus, ShowFileInfo, UpdateCreateCommands,
//                           UpdateSelectCommands
// Every signal is connected in FmMainControls.cpp; each handler runs inside
// RunCommand, which reports a failure it does not handle in a message box.
#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generate/GenerationOptions.h"
#include "generate/Mt19937.h"
#include "generate/RandomSource.h"
#include "model/AnalysisFile.h"
#include "model/NameModel.h"
#include "model/NaturalCounts.h"
#include "scan/InputReading.h"
#include "text/WordList.h"
#include "ui/ConditionSettings.h"
#include "ui/Settings.h"

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class QSettings;
class QUndoStack;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace kanaforge {

class Platform;
class SjisListBox;
class TFormAnalysis;
class TFormOption;
class WorkProgress;
class StatusSink;
struct ListSelectState;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window with its options dialog, and runs FormCreate.
    explicit TFormMain(Platform& platform, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Where the selection-file dialogs start: "Select" beside the
    // executable, or in the user's data folder when that one cannot be
    // created or written. Exists unless neither could be created.
    QString SelectFolder() const { return selectFolder_; }
    // The folder of the executable, without a trailing separator.
    QString ExeFolder() const;
    // The folder of the selection file last opened or saved; empty before
    // the first.
    QString LastSelectFolder() const { return settings_.selectFolder; }

    // Opens a file named on the command line or dropped on the window: a
    // ".sel" file as a selection file, any other as by 「開いて解析..」
    // (addAsInput: as by 「追加で開いて解析..」).
    void OpenGivenFile(const QString& path, bool addAsInput = false);

    // The state owned for the whole run, to read. Only the window's own
    // commands change it.
    const WordList& corpusWords() const { return CorpusWords; }
    const WordList& fileWords() const { return FileWords; }
    const kanaforge::NameModel& nameModel() const { return NameModel; }
    const kanaforge::NaturalCounts& naturalCounts() const { return NaturalCounts; }
    const QString& inputFileName() const { return InputFileName; }
    const QString& selectFileName() const { return SelectFileName; }
    const GenerationOptions& options() const { return Options; }
    const QString& analyzeFileName() const { return AnalyzeFileName; }
    const ConditionSettings& conditionSettings() const { return conditions_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // FmMainDrop.cpp
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The window refresh procedures act on the controls.
    friend void ShowStatus(TFormMain& form, const QString& text);
    friend void ShowFileInfo(TFormMain& form);
    friend void UpdateCreateCommands(TFormMain& form);
    friend void UpdateSelectCommands(TFormMain& form);

    // Runs one command; a failure it does not handle ends it and is shown
    // in a message box with the failure's description.
    void RunCommand(const std::function<void()>& command);

    // ---- Handlers: FmMain.cpp ----
    void FormCreate();
    void FormClose();
    void MnuContentsClick();
    void MnuKeyWordClick();
    void MnuAboutClick();
    void MnuExitClick();
    void BtnExitMouseDown();

    // ---- Handlers: FmMainFileCommands.cpp ----
    // entry is MnuOpenFile (Open) or MnuAddFile (Add).
    // given: the file to open, or empty to ask for one.
    void MnuOpenFileClick(QAction* entry, const QString& given = QString());
    void OpenInputFile(QAction* entry, const QString& given);
    std::optional<QString> AskInputFile(bool open);
    // What Open or Add read and learned, before it replaces the window's own.
    struct InputReading {
        WordList corpusWords;
        WordList fileWords;
        std::vector<std::string> corpusFiles;
        InputReport report;
        struct Learned {
            kanaforge::NameModel model;
            kanaforge::NaturalCounts natural;
        };
        std::unique_ptr<Learned> learned;  // none when the file had no words
    };
    // Reads the file at path into copies of the lists (Open: empty ones),
    // then analyses them when the file had words. Nothing when the user
    // stopped it. A failure keeps in the window's lists what was read
    // before it, and goes on to the caller.
    std::optional<InputReading> ReadInputFile(const QString& path, bool open);
    void KeepReading(InputReading& reading);
    void EnableRunCommands();

    // ---- Long work: FmMainLongWork.cpp ----
    // Runs work off the window's thread while the status bar shows its
    // progress (a read of readBytes bytes, 0 when not known; or, without
    // readBytes, work of unknown length) and every other command is held.
    // False when the user stopped it; a failure that follows the stop
    // request is dropped, any other goes on to the caller. A close asked
    // for meanwhile stops the work and comes once it has ended.
    bool RunLongWork(const std::function<void(StatusSink&)>& work,
                     std::optional<std::uint64_t> readBytes = std::nullopt);
    // While long work runs: asks it to stop and to close the window once
    // it has ended, and returns true.
    bool StopLongWorkToClose();
    void CreateWorkProgress();

    // ---- Handlers: FmMainRun.cpp ----
    void MnuCreateRunClick();

    // ---- Handlers: FmMainBatch.cpp ----
    void MnuCreateRunSeedClick();
    // One run of BatchSize names from a generator seeded with seed.
    void RunBatch(std::uint32_t seed);
    // The romaji of the name selected in list, in the status bar.
    void ShowSelectedRomaji(const SjisListBox& list);
    // Both lists show the romaji after each name, or not, as the settings say.
    void ApplyRomajiColumn();
    // New condition settings take effect and are stored; a failure to
    // store them is reported.
    void TakeConditionSettings(const ConditionSettings& settings);

    // ---- Handlers: FmMainListCommands.cpp ----
    void ListCreateClick();
    void ListSelectClick();
    void ListSelectDblClick();  // also MnuSelectEdit
    void ListSelectMouseDblClick();
    void BtnSelectClick();  // BtnSelect has already toggled
    void MnuSelectClick();  // MnuSelect's check mark has already toggled
    void BtnDeleteClick();  // BtnDelete has already toggled
    void MnuDeleteClick();  // MnuDelete's check mark has already toggled
    void MnuEraseCreateClick();
    void MnuEraseSelectClick();
    void MnuOptionClick();

    // ---- Handlers: FmMainKeyboard.cpp ----
    void ListCreateKeyPress(int key);
    void ListSelectKeyPress(int key);
    void CopyNames(const SjisListBox& list);

    // ---- Handlers: FmMainSelectFiles.cpp ----
    void MnuOpenSelectClick();
    void OpenSelectionFile(const QString& given);  // empty: ask for one
    void MnuAddSelectClick();
    void MnuSaveSelectClick();
    void MnuSSaveSelectClick();
    // 「保存しました」 in the status bar for a few seconds.
    void ShowSavedNotice();
    static constexpr int kSavedNoticeMs = 3000;

    // ---- Handlers: FmMainExportList.cpp ----
    void MnuExportSelectClick();

    // ---- Handlers: FmMainAnalysisFiles.cpp ----
    void MnuOpenAnalyzeClick();
    void MnuSaveAnalyzeClick();
    void MnuSSaveAnalyzeClick();
    void MnuViewAnalyzeClick();
    // After each analysis of CorpusWords: keeps what the model was learned
    // from and refreshes the analysis commands and FormAnalysis.
    void RememberAnalysis();
    // 開く always; 新規保存 and the pictures once a model exists; 上書き保存
    // when an analysis file name is known as well.
    void UpdateAnalyzeCommands();
    // Draws FormAnalysis anew when it is shown.
    void RefreshFormAnalysis();
    void ConnectAnalyzeCommands();

    // ---- Building: FmMainControls.cpp ----
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void CreateLists();
    void CreateFileInfo();
    void CreateStatusBar();
    // The smallest size of the window, which can grow beyond it.
    void SetClientSize();
    // Places the lists, the mode buttons and the file information in a
    // client area of the given size.
    void LayOutClient(QSize client);
    void ConnectCommands();
    void Bind(QAction* action, void (TFormMain::*handler)());
    void SetStartEnabledStates();
    void CompleteToolButtonHints();

    void CreateSelectFolder();

    // ---- Settings and recent files: FmMainSettings.cpp ----
    void LoadStoredSettings();
    void StoreSettings();
    void RememberInputFile(const QString& path);
    void RememberSelectionFile(const QString& path);
    void CreateRecentMenu();
    void FillRecentMenu();
    void OpenRecentFile(const QString& path, bool selection);

    // ---- Undo and unsaved changes: FmMainUndo.cpp ----
    void CreateUndo();
    // Runs change, which may change the extraction list (and, opening a
    // selection file, SelectFileName), and records what it changed as one
    // step to undo, also when change fails part way.
    void RecordListChange(const QString& what, const std::function<void()>& change);
    ListSelectState CurrentListSelectState() const;
    void ApplyListSelectState(const ListSelectState& state);
    void MnuUndoClick();
    void MnuRedoClick();
    // Whether the extraction list differs from the list as last opened or
    // saved (a list never saved differs once it holds an entry).
    bool ListSelectChanged() const;
    void MarkListSelectSaved();
    // Asks about unsaved changes; true when the window may close.
    bool MayClose();

    Platform& platform_;
    std::unique_ptr<QSettings> settingsStore_;
    StoredSettings settings_;
    QString selectFolder_;
    bool closed_ = false;
    bool closeAfterWork_ = false;  // the window was closed while long work ran

    // ---- State owned for the whole run ----
    WordList CorpusWords;  // every katakana word read since the last Open
    WordList FileWords;    // the words of the input file being read
    kanaforge::NameModel NameModel;
    // Learned beside the model, for the natural composition style.
    kanaforge::NaturalCounts NaturalCounts;
    QString InputFileName;   // full path; the input file last chosen with Open
    QString InputFileNote;   // how it was read ("UTF-8"); empty for an analysis file
    QString SelectFileName;  // full path; the current selection file
    GenerationOptions Options;
    // Gives each run its seed; seeded once from the clock.
    Mt19937 seedSource_{0};
    std::uint32_t lastSeed_ = 0;  // of the last run, offered for the next typed one
    ConditionSettings conditions_;
    bool composing_ = false;                 // a run is filling ListCreate
    QUndoStack* UndoSelect = nullptr;        // the changes of ListSelect
    std::vector<std::string> savedEntries_;  // ListSelect as last opened or saved
    // The input files read into CorpusWords since the last Open (UTF-8).
    std::vector<std::string> CorpusFiles;
    // What the model was learned from, with the model: CorpusWords and
    // CorpusFiles as the last analysis or analysis-file open found them.
    // Its words are empty until then; a cancelled Open does not touch it.
    Analysis LearnedAnalysis;
    QString AnalyzeFileName;  // full path; the analysis file last opened or saved

    // ---- Controls (object names as here) ----
    QToolBar* ToolBar1 = nullptr;
    QToolButton* BtnRun = nullptr;
    QAction* ToolButton1 = nullptr;  // separator
    QToolButton* BtnHelp = nullptr;
    QToolButton* BtnExit = nullptr;
    QWidget* PnlLeft = nullptr;
    QLabel* Label1 = nullptr;
    SjisListBox* ListCreate = nullptr;  // unsorted: the generated names
    QToolButton* BtnSelect = nullptr;   // checkable: extract mode
    QToolButton* BtnDelete = nullptr;   // checkable: delete mode
    QWidget* PnlRight = nullptr;
    QLabel* LblListSelect = nullptr;
    SjisListBox* ListSelect = nullptr;  // sorted: the extraction list
    QWidget* Panel1 = nullptr;
    QTextEdit* MemoFileInfo = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    WorkProgress* WorkBar = nullptr;        // in StatusBar1 while long work runs
    TFormOption* FormOption = nullptr;      // hidden between showings
    TFormAnalysis* FormAnalysis = nullptr;  // created when first shown

    // ---- Menu ----
    QMenu* MnuFile = nullptr;
    QMenu* MnuRecent = nullptr;  // 最近使ったﾌｧｲﾙ
    QAction* MnuOpenFile = nullptr;
    QAction* MnuAddFile = nullptr;
    QAction* MnuOpenAnalyze = nullptr;
    QAction* MnuOpenSelect = nullptr;
    QAction* MnuAddSelect = nullptr;
    QAction* N1 = nullptr;
    QAction* MnuSaveAnalyze = nullptr;
    QAction* MnuSSaveAnalyze = nullptr;
    QAction* N2 = nullptr;
    QAction* MnuSaveSelect = nullptr;
    QAction* MnuSSaveSelect = nullptr;
    QAction* N3 = nullptr;
    QAction* MnuExit = nullptr;
    QMenu* MnuList = nullptr;
    QMenu* MnuCreateList = nullptr;
    QAction* MnuEraseCreate = nullptr;
    QAction* N5 = nullptr;
    QAction* MnuSelect = nullptr;  // checkable; Qt toggles it before triggered
    QMenu* MnuSelectList = nullptr;
    QAction* MnuEraseSelect = nullptr;
    QAction* MnuSelectEdit = nullptr;
    QAction* MnuExportSelect = nullptr;  // the list as UTF-8 text
    QAction* N8 = nullptr;
    QAction* MnuUndo = nullptr;  // Ctrl+Z
    QAction* MnuRedo = nullptr;  // Ctrl+Y
    QAction* N6 = nullptr;
    QAction* MnuDelete = nullptr;  // checkable; Qt toggles it before triggered
    QMenu* MnuCreate = nullptr;
    QAction* MnuOption = nullptr;
    QAction* N4 = nullptr;
    QAction* MnuCreateRun = nullptr;
    QAction* N9 = nullptr;
    QAction* MnuViewAnalyze = nullptr;  // the window of pictures of the model
    QAction* MnuCreateRunSeed = nullptr;
    QMenu* MnuHelp = nullptr;
    QAction* MnuContents = nullptr;
    QAction* MnuKeyWord = nullptr;
    QAction* N7 = nullptr;
    QAction* MnuAbout = nullptr;
};

}  // namespace kanaforge
