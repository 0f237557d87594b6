// The main window FormMain: its controls, menu and tool bar, the state it
// owns for the whole run, and the handlers of its commands.
//
// Where the handlers live:
//   FmMain.cpp              construction, start-up (FormCreate), FormClose,
//                           the general error report, help, about box, Exit
//   FmMainControls.cpp      building the controls, the menu and the tool bar
//   FmMainFileCommands.cpp  Open and Add of input files (MnuOpenFileClick)
//   FmMainRun.cpp           the Run command (MnuCreateRunClick)
//   FmMainListCommands.cpp  extraction-list commands and the options command
//                           (MnuOptionClick, CreateFormOption)
//   FmMainSelectFiles.cpp   the selection-file commands
//   SubProc.cpp             ShowStatus, ShowFileInfo, UpdateCreateCommands,
//                           UpdateSelectCommands
// Every signal is connected in FmMainControls.cpp; each handler runs inside
// RunCommand, which reports a failure it does not handle in a message box.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "generate/GenerationOptions.h"
#include "generate/RandomSource.h"
#include "model/NameModel.h"
#include "model/NaturalCounts.h"
#include "text/WordList.h"

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace kanaforge {

class Platform;
class SjisListBox;
class TFormOption;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(Platform& platform, QWidget* parent = nullptr);
    ~TFormMain() override;

    Platform& platform() const { return platform_; }
    // Where the selection-file dialogs start: "Select" beside the
    // executable, or in the user's data folder when that one cannot be
    // created or written. Exists unless neither could be created.
    QString SelectFolder() const { return selectFolder_; }
    // The folder of the executable, without a trailing separator.
    QString ExeFolder() const;

    // Runs one command; a failure it does not handle ends it and is shown
    // in a message box with the failure's description.
    void RunCommand(const std::function<void()>& command);

    // ---- State owned for the whole run ----
    WordList CorpusWords;  // every katakana word read since the last Open
    WordList FileWords;    // the words of the input file being read
    kanaforge::NameModel NameModel;
    // Learned beside the model, for the natural composition style.
    kanaforge::NaturalCounts NaturalCounts;
    QString InputFileName;   // full path; the input file last chosen with Open
    QString SelectFileName;  // full path; the current selection file
    GenerationOptions Options;
    std::unique_ptr<RandomSource> Random;  // seeded once from the clock
    TFormOption* FormOption = nullptr;     // created hidden by CreateFormOption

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

    // ---- Menu ----
    QMenu* MnuFile = nullptr;
    QAction* MnuOpenFile = nullptr;
    QAction* MnuAddFile = nullptr;
    QAction* MnuOpenAnalyze = nullptr;  // hidden, no action
    QAction* MnuOpenSelect = nullptr;
    QAction* MnuAddSelect = nullptr;
    QAction* N1 = nullptr;               // hidden separator
    QAction* MnuSaveAnalyze = nullptr;   // hidden, no action
    QAction* MnuSSaveAnalyze = nullptr;  // hidden, no action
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
    QAction* N6 = nullptr;
    QAction* MnuDelete = nullptr;  // checkable; Qt toggles it before triggered
    QMenu* MnuCreate = nullptr;
    QAction* MnuOption = nullptr;
    QAction* N4 = nullptr;
    QAction* MnuCreateRun = nullptr;
    QMenu* MnuHelp = nullptr;
    QAction* MnuContents = nullptr;
    QAction* MnuKeyWord = nullptr;
    QAction* N7 = nullptr;
    QAction* MnuAbout = nullptr;

    // ---- Handlers: FmMain.cpp ----
    void FormCreate();
    void FormClose();
    void MnuContentsClick();
    void MnuKeyWordClick();
    void MnuAboutClick();
    void MnuExitClick();
    void BtnExitMouseDown();
    // F1: the topic of the focused control, as a popup beside it.
    void ContextHelp();

    // ---- Handlers: FmMainFileCommands.cpp ----
    // entry is MnuOpenFile (Open) or MnuAddFile (Add).
    void MnuOpenFileClick(QAction* entry);
    void OpenInputFile(QAction* entry);

    // ---- Handlers: FmMainRun.cpp ----
    void MnuCreateRunClick();

    // ---- Handlers: FmMainListCommands.cpp ----
    void CreateFormOption();  // program entry: FormOption, created hidden
    void ListCreateClick();
    void ListSelectClick();
    void ListSelectDblClick();  // also MnuSelectEdit
    void BtnSelectClick();      // BtnSelect has already toggled
    void MnuSelectClick();      // MnuSelect's check mark has already toggled
    void BtnDeleteClick();      // BtnDelete has already toggled
    void MnuDeleteClick();      // MnuDelete's check mark has already toggled
    void MnuEraseCreateClick();
    void MnuEraseSelectClick();
    void MnuOpenSelectClick();
    void MnuAddSelectClick();
    void MnuSaveSelectClick();
    void MnuSSaveSelectClick();
    void MnuOptionClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // FmMainControls.cpp
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void CreateLists();
    void CreateFileInfo();
    void CreateStatusBar();
    void ConnectCommands();
    void Bind(QAction* action, void (TFormMain::*handler)());
    void SetStartEnabledStates();
    void CompleteToolButtonHints();

    void CreateSelectFolder();

    Platform& platform_;
    QString selectFolder_;
    bool closed_ = false;
};

}  // namespace kanaforge
