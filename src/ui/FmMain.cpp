// The main window: construction, start-up and close, the general error
// report, and the help, about and Exit commands.
#include "ui/FmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>

#include "generate/RandomSource.h"
#include "ui/ErrorMessages.h"
#include "ui/FmAbout.h"
#include "ui/FmOption.h"
#include "ui/Fonts.h"
#include "ui/HelpContext.h"
#include "ui/Pictures.h"
#include "ui/Platform.h"
#include "ui/SelectFolder.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

// The order of the steps matters. The controls come first, because FormCreate works on them when
// it sets the romaji column and completes the tool button hints. ShowFileInfo and
// UpdateSelectCommands follow FormCreate, so that they see the state it has reset.
TFormMain::TFormMain(Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
    InitProgramResources();
    InstallFontSubstitutions();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Kanaforge"));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PixelFont(PGothicFamily(), 12));
    setCentralWidget(new QWidget(this));

    CreateActions();
    CreateUndo();
    CreateMenu();
    CreateToolBar();
    CreateLists();
    CreateFileInfo();
    CreateStatusBar();
    CreateWorkProgress();
    ConnectCommands();
    SetStartEnabledStates();
    SetHelpContext(this, HelpMainWindow);
    InstallContextHelp(this, platform_, HelpPlacement::Popup);

    FormCreate();
    ShowFileInfo(*this);
    UpdateSelectCommands(*this);
    // Kept, hidden, for the whole run, so that it shows the user's last
    // choices at every showing.
    FormOption = new TFormOption(platform_, this);
    CreateRecentMenu();
    setAcceptDrops(true);

    SetClientSize();
    // Centres the window, using the size set just before. On a free area of 1920 x 1040 the centre
    // is (959, 519); a window of 640 x 480 has its own at (319, 239) and moves to (640, 280).
    // Without a screen it stays put.
    if (const QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
    LoadStoredSettings();
}

// Defined here because the header only declares QSettings, and the unique_ptr needs the complete
// type to delete it.
TFormMain::~TFormMain() = default;

void TFormMain::FormCreate() {
    seedSource_ = Mt19937(ClockSeed());
    // Loaded before ApplyRomajiColumn, which goes by these settings.
    conditions_ = LoadConditionSettings();
    ApplyRomajiColumn();
    Options = GenerationOptions{};
    CompleteToolButtonHints();
    InputFileName.clear();
    InputFileNote.clear();
    SelectFileName.clear();
    CorpusWords.Clear();
    FileWords.Clear();
    CreateSelectFolder();
}

QString TFormMain::ExeFolder() const { return QCoreApplication::applicationDirPath(); }

void TFormMain::CreateSelectFolder() {
    selectFolder_ = ChooseSelectFolder(
        ExeFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// The closed_ flag lets this run once; a further close event neither stores the settings nor quits
// the help again.
void TFormMain::FormClose() {
    if (closed_) return;
    closed_ = true;
    CorpusWords.Clear();
    FileWords.Clear();
    StoreSettings();
    platform_.QuitHelp();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Long work is asked about first: while it runs, the close is put off until it has ended, and
    // MayClose is not reached. Once closed_ is set, neither question is put again.
    if (!closed_ && (StopLongWorkToClose() || !MayClose())) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// Only watches: the event goes on to the base class, so the button still gets its press and the
// central widget its resize.
bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BtnExit && event->type() == QEvent::MouseButtonPress) BtnExitMouseDown();
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        LayOutClient(centralWidget()->size());
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& failure) {
        platform_.ShowMessage(this, FailureMessage(failure));
    } catch (...) {
        platform_.ShowMessage(this, QStringLiteral("不明なエラーが発生しました"));
    }
}

void TFormMain::MnuContentsClick() { platform_.ShowHelpContents(); }

void TFormMain::MnuKeyWordClick() { platform_.ShowHelpIndex(); }

void TFormMain::MnuAboutClick() {
    // The dialog lives on the stack, so ExecDialog must not return before it has ended.
    TFormAbout formAbout(platform_, this);
    platform_.ExecDialog(formAbout);
}

// Goes through closeEvent, so Exit asks the same questions as the close box.
void TFormMain::MnuExitClick() { close(); }

void TFormMain::BtnExitMouseDown() { BtnExit->setIcon(Picture(PictureExitPressed)); }

}  // namespace kanaforge
