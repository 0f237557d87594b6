// Building the main window: menu, tool bar, the two lists with the mode
// buttons between them, the file information, the status bar, and the
// connection of every command to its handler.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "ui/FmMain.h"
#include "ui/Fonts.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/Pictures.h"
#include "ui/SjisListBox.h"

namespace kanaforge {

namespace {

// The client area below the menu bar at its smallest; the lists grow with
// the window beyond it.
constexpr int kClientWidth = 632;
// Shared from top to bottom by the tool bar, the lists, the file information and the status bar,
// so the lists get 421 - 33 - 32 - 18 = 338 pixels at the smallest size. The sum holds only while
// the two bars keep the fixed heights set for them below.
constexpr int kClientHeight = 421;
constexpr int kToolBarHeight = 33;
// Two panels of 250 leave a gap of 632 - 500 = 132 pixels between them. LayOutClient keeps that
// gap at any window width, so kModeButtonWidth has to fit into it.
constexpr int kPanelWidth = 250;
constexpr int kFileInfoHeight = 32;
constexpr int kStatusBarHeight = 18;
constexpr int kModeButtonWidth = 113;
constexpr int kModeButtonHeight = 33;
// The mode buttons' tops from the middle of the lists' height.
constexpr int kSelectButtonRise = 74;
// With the lists at 338 the middle is 169, so the upper button spans 95 to 128 and the lower one
// 207 to 240.
constexpr int kDeleteButtonDrop = 38;

// The menu owns the entry and shows its entries in the order of these calls. An empty hint leaves
// the entry without one. Nothing happens on a click until ConnectCommands has bound the entry.
QAction* NewEntry(QMenu* menu, const char* objectName, const QString& caption,
                  const QString& hint) {
    auto* entry = menu->addAction(caption);
    entry->setObjectName(QString::fromLatin1(objectName));
    if (!hint.isEmpty()) SetHint(entry, hint);
    return entry;
}

QAction* NewSeparator(QMenu* menu, const char* objectName) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(objectName));
    return separator;
}

// The parent only owns the menu; it does not show it. The caller must still add it with addMenu,
// as CreateActions does for the submenus and CreateMenu for the top level.
QMenu* NewMenu(QWidget* parent, const char* objectName, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(objectName));
    menu->setFont(PixelFont(PGothicFamily(), 12));
    return menu;
}

QToolButton* NewToolButton(QWidget* parent, const char* objectName, const QIcon& picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(picture);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    return button;
}

// A checkable button flips its own state before it emits clicked, so a handler finds the new
// state. Of the geometry only the size lasts, since LayOutClient later moves the button without
// resizing it.
QToolButton* NewModeButton(QWidget* parent, const char* objectName, const QString& caption,
                           QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(caption);
    button->setFont(PixelFont(GothicFamily(), 12));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setGeometry(geometry);
    return button;
}

// One of the two list panels: a centred heading over a list box.
QWidget* NewListPanel(QWidget* parent, const char* objectName, QLabel*& label,
                      const char* labelName, SjisListBox*& list, const char* listName, bool sorted,
                      QRect geometry) {
    // The panel owns both the heading and the list; label and list only hand their addresses back
    // to the caller's members. Neither child gets a position here, so PlaceListPanel has to run
    // before the panel is of use.
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(objectName));
    panel->setGeometry(geometry);
    label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setAlignment(Qt::AlignCenter);
    list = new SjisListBox(sorted, panel);
    list->setObjectName(QString::fromLatin1(listName));
    list->setFont(PixelFont(GothicFamily(), 16));
    // A changed copy of the palette is put back, so the roles not named here, such as the
    // selection colours, stay as they were.
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    list->setPalette(colours);
    list->SetItemHeight(16);
    return panel;
}

// A list panel placed at area: the heading across the top, the list below.
void PlaceListPanel(QWidget& panel, QLabel& label, SjisListBox& list, QRect area) {
    // The children are placed in the panel's own coordinates, hence their left edge at 0 whatever
    // area is. The heading takes what its font needs plus 2 pixels and the list the rest: with a
    // font 16 high and an area of 338, the heading gets 18 and the list 320.
    panel.setGeometry(area);
    const int labelHeight = label.fontMetrics().height() + 2;
    label.setGeometry(0, 0, area.width(), labelHeight);
    list.setGeometry(0, labelHeight, area.width(), area.height() - labelHeight);
}

}  // namespace

// Has to run before CreateMenu, ConnectCommands, SetStartEnabledStates and
// CompleteToolButtonHints, which all use the pointers set here. The hints given here are also the
// source of the tool buttons' longer hints.
void TFormMain::CreateActions() {
    MnuFile = NewMenu(this, "MnuFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    MnuOpenFile = NewEntry(MnuFile, "MnuOpenFile", QStringLiteral("開いて解析.."),
                           QStringLiteral("解析したいﾌｧｲﾙを開き、解析を実行します"));
    MnuAddFile = NewEntry(MnuFile, "MnuAddFile", QStringLiteral("追加で開いて解析.."),
                          QStringLiteral("解析したいﾌｧｲﾙを追加で開き、解析を実行します"));
    MnuOpenAnalyze = NewEntry(MnuFile, "MnuOpenAnalyze", QStringLiteral("解析ﾌｧｲﾙを開く.."),
                              QStringLiteral("解析結果がおさめられているﾌｧｲﾙを開きます"));
    MnuOpenSelect = NewEntry(MnuFile, "MnuOpenSelect", QStringLiteral("抽出ﾌｧｲﾙを開く.."),
                             QStringLiteral("抽出ﾌｧｲﾙを開き、抽出ﾘｽﾄの内容と置きかえます"));
    MnuAddSelect = NewEntry(MnuFile, "MnuAddSelect", QStringLiteral("抽出ﾌｧｲﾙを追加で開く.."),
                            QStringLiteral("抽出ﾌｧｲﾙを開き、抽出ﾘｽﾄに追加します"));
    N1 = NewSeparator(MnuFile, "N1");
    MnuSaveAnalyze = NewEntry(MnuFile, "MnuSaveAnalyze", QStringLiteral("解析ﾌｧｲﾙを上書き保存"),
                              QStringLiteral("解析結果を、解析ﾌｧｲﾙに上書き保存します"));
    MnuSSaveAnalyze = NewEntry(MnuFile, "MnuSSaveAnalyze", QStringLiteral("解析ﾌｧｲﾙを新規保存.."),
                               QStringLiteral("解析結果に名前をつけて保存します"));
    N2 = NewSeparator(MnuFile, "N2");
    MnuSaveSelect = NewEntry(MnuFile, "MnuSaveSelect", QStringLiteral("抽出ﾌｧｲﾙを上書き保存"),
                             QStringLiteral("抽出ﾘｽﾄの内容を、抽出ﾌｧｲﾙに上書き保存します"));
    // Ctrl+S belongs to the selection list's file; saving the analysis file has no shortcut.
    MnuSaveSelect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MnuSSaveSelect = NewEntry(MnuFile, "MnuSSaveSelect", QStringLiteral("抽出ﾌｧｲﾙを新規保存.."),
                              QStringLiteral("抽出ﾘｽﾄに名前をつけて保存します"));
    N3 = NewSeparator(MnuFile, "N3");
    MnuExit = NewEntry(MnuFile, "MnuExit", QStringLiteral("終了(&X)"),
                       QStringLiteral("Kanaforge を終了します"));

    MnuList = NewMenu(this, "MnuList", QStringLiteral("ﾘｽﾄ(&L)"));
    MnuCreateList = NewMenu(MnuList, "MnuCreateList", QStringLiteral("生成ﾘｽﾄ"));
    MnuList->addMenu(MnuCreateList);
    MnuEraseCreate = NewEntry(MnuCreateList, "MnuEraseCreate", QStringLiteral("全消去"),
                              QStringLiteral("生成ﾘｽﾄの内容を消去します"));
    N5 = NewSeparator(MnuCreateList, "N5");
    MnuSelect = NewEntry(
        MnuCreateList, "MnuSelect", QStringLiteral("抽出ﾓｰﾄﾞ"),
        QStringLiteral("ﾁｪｯｸ時、生成ﾘｽﾄの文字列をｸﾘｯｸすると、その文字列を抽出ﾘｽﾄに追加します"));
    // A checkable entry changes its check mark before it emits triggered, so MnuSelectClick runs
    // with the new state already set. The same mode also has a button, BtnSelect, with a check
    // state of its own.
    MnuSelect->setCheckable(true);
    MnuSelectList = NewMenu(MnuList, "MnuSelectList", QStringLiteral("抽出ﾘｽﾄ"));
    MnuList->addMenu(MnuSelectList);
    MnuUndo = NewEntry(MnuSelectList, "MnuUndo", QStringLiteral("元に戻す"),
                       QStringLiteral("抽出ﾘｽﾄへの最後の変更を取り消します"));
    MnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MnuRedo = NewEntry(MnuSelectList, "MnuRedo", QStringLiteral("やり直し"),
                       QStringLiteral("取り消した変更をやり直します"));
    // Redo answers to both common key combinations, Ctrl+Y and Ctrl+Shift+Z.
    MnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    N8 = NewSeparator(MnuSelectList, "N8");
    MnuEraseSelect = NewEntry(MnuSelectList, "MnuEraseSelect", QStringLiteral("全消去"),
                              QStringLiteral("抽出ﾘｽﾄの内容を消去します"));
    MnuSelectEdit = NewEntry(MnuSelectList, "MnuSelectEdit", QStringLiteral("選択文字列の修正"),
                             QStringLiteral("選択した文字列を修正します"));
    MnuExportSelect =
        NewEntry(MnuSelectList, "MnuExportSelect", QStringLiteral("抽出ﾘｽﾄをUTF-8で書き出す.."),
                 QStringLiteral("抽出ﾘｽﾄをUTF-8のﾃｷｽﾄﾌｧｲﾙに書き出します"));
    N6 = NewSeparator(MnuSelectList, "N6");
    MnuDelete =
        NewEntry(MnuSelectList, "MnuDelete", QStringLiteral("削除ﾓｰﾄﾞ"),
                 QStringLiteral("ﾁｪｯｸ時、抽出ﾘｽﾄの文字列をｸﾘｯｸすると、その文字列を削除します"));
    MnuDelete->setCheckable(true);

    MnuCreate = NewMenu(this, "MnuCreate", QStringLiteral("生成(&C)"));
    MnuOption = NewEntry(MnuCreate, "MnuOption", QStringLiteral("ｵﾌﾟｼｮﾝの設定.."),
                         QStringLiteral("生成ｵﾌﾟｼｮﾝの設定ﾀﾞｲｱﾛｸﾞを表示します"));
    N4 = NewSeparator(MnuCreate, "N4");
    MnuCreateRun = NewEntry(MnuCreate, "MnuCreateRun", QStringLiteral("実行"),
                            QStringLiteral("解析結果に基づいて、ｶﾀｶﾅ文字列を自動作成します"));
    MnuCreateRun->setShortcut(QKeySequence(Qt::Key_F9));
    MnuCreateRunSeed = NewEntry(
        MnuCreate, "MnuCreateRunSeed", QStringLiteral("シードを指定して生成.."),
        QStringLiteral("ｼｰﾄﾞを入力して生成します。同じｼｰﾄﾞ・条件・入力ﾌｧｲﾙなら同じ名前になります"));
    N9 = NewSeparator(MnuCreate, "N9");
    MnuViewAnalyze = NewEntry(MnuCreate, "MnuViewAnalyze", QStringLiteral("解析結果を見る.."),
                              QStringLiteral("解析結果を図と表で表示します"));

    MnuHelp = NewMenu(this, "MnuHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    MnuContents = NewEntry(MnuHelp, "MnuContents", QStringLiteral("目次(&C)"),
                           QStringLiteral("「ﾄﾋﾟｯｸの検索」の目次頁を開きます"));
    MnuKeyWord = NewEntry(MnuHelp, "MnuKeyWord", QStringLiteral("ｷｰﾜｰﾄﾞ検索(&K)"),
                          QStringLiteral("「ﾄﾋﾟｯｸの検索」のｷｰﾜｰﾄﾞ頁を開きます"));
    N7 = NewSeparator(MnuHelp, "N7");
    MnuAbout = NewEntry(MnuHelp, "MnuAbout", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A).."),
                        QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報ﾀﾞｲｱﾛｸﾞを表示します"));

    // Shortcuts of entries work while the menu is closed only when the
    // window holds the entries too.
    addActions(MnuFile->actions());
    // actions() returns the entries present at this moment, so these calls must stay after the
    // last NewEntry. An entry added to a menu later is not passed on to the window.
    addActions(MnuCreate->actions());
    // Undo and redo are the only entries below MnuList with shortcuts, so the window does not need
    // the others. One that is given a shortcut must be added here as well.
    addActions({MnuUndo, MnuRedo});
}

// The order in the braces is the order on the bar. SetClientSize asks the bar for its height, so
// the font and the menus must be in place before it runs.
void TFormMain::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setFont(PixelFont(PGothicFamily(), 12));
    for (QMenu* menu : {MnuFile, MnuList, MnuCreate, MnuHelp}) bar->addMenu(menu);
}

void TFormMain::CreateToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // The height is fixed because the heights of the lists and of the file information are worked
    // out by subtracting kToolBarHeight.
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setContentsMargins(5, 0, 0, 0);
    // A main window offers its tool bars for hiding in a context menu. Hiding this action and
    // switching the window's context menu off keep the bar in view, and with it the height the
    // layout counts on.
    ToolBar1->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    BtnRun = NewToolButton(ToolBar1, "BtnRun", Picture(PictureRun));
    ToolBar1->addWidget(BtnRun);
    ToolButton1 = ToolBar1->addSeparator();
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    BtnHelp = NewToolButton(ToolBar1, "BtnHelp", Picture(PictureHelp));
    ToolBar1->addWidget(BtnHelp);
    BtnExit = NewToolButton(ToolBar1, "BtnExit", Picture(PictureExit));
    ToolBar1->addWidget(BtnExit);
    // The window's eventFilter gets to see the button's events before the button does.
    BtnExit->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
}

// The panels are children of the central widget, which must exist by now. The sizes given here are
// those of the smallest window; LayOutClient replaces them.
void TFormMain::CreateLists() {
    const int listHeight = kClientHeight - kToolBarHeight - kFileInfoHeight - kStatusBarHeight;
    // The generated list is left unsorted because its order matters: when it is full, RunBatch
    // deletes row 0 to make room, which is the oldest name only while names stand in the order
    // they were appended. The selection list below is sorted.
    PnlLeft = NewListPanel(centralWidget(), "PnlLeft", Label1, "Label1", ListCreate, "ListCreate",
                           false, QRect(0, 0, kPanelWidth, listHeight));
    Label1->setText(QStringLiteral("生成リスト　"));
    PnlRight = NewListPanel(centralWidget(), "PnlRight", LblListSelect, "LblListSelect", ListSelect,
                            "ListSelect", true,
                            QRect(kClientWidth - kPanelWidth, 0, kPanelWidth, listHeight));
    SetHelpContext(ListCreate, HelpListCreate);
    SetHelpContext(ListSelect, HelpListSelect);
    ListCreate->setAccessibleName(QStringLiteral("生成リスト"));
    ListSelect->setAccessibleName(QStringLiteral("抽出リスト"));

    // The buttons sit in the gap between the panels (LayOutClient).
    BtnSelect = NewModeButton(centralWidget(), "BtnSelect", QStringLiteral(">> 抽出 >>"),
                              QRect(0, 0, kModeButtonWidth, kModeButtonHeight));
    // The hint has two parts divided by "|", a short name and a full sentence.
    // CompleteToolButtonHints builds its texts in the same form.
    SetHint(BtnSelect,
            QStringLiteral("抽出ﾓｰﾄﾞ切り替え|押下時、生成ﾘｽﾄの文字列をｸﾘｯｸすると、"
                           "その文字列を抽出ﾘｽﾄに追加します"),
            true);
    BtnDelete = NewModeButton(centralWidget(), "BtnDelete", QStringLiteral("　 削除 <<"),
                              QRect(0, 0, kModeButtonWidth, kModeButtonHeight));
    SetHint(BtnDelete,
            QStringLiteral("削除ﾓｰﾄﾞ切り替え|押下時、抽出ﾘｽﾄの文字列をｸﾘｯｸすると、"
                           "その文字列を削除します"),
            true);
}

void TFormMain::CreateFileInfo() {
    // Counted from the top of the central widget, which begins below the tool bar. That is why the
    // tool bar's height is subtracted although it lies above: 421 - 33 - 32 - 18 = 338, just under
    // the lists.
    const int top = kClientHeight - kToolBarHeight - kFileInfoHeight - kStatusBarHeight;
    Panel1 = new QWidget(centralWidget());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, top, kClientWidth, kFileInfoHeight);
    MemoFileInfo = new QTextEdit(Panel1);
    MemoFileInfo->setObjectName(QStringLiteral("MemoFileInfo"));
    MemoFileInfo->setReadOnly(true);
    MemoFileInfo->setFont(PixelFont(MinchoFamily(), 12));
    MemoFileInfo->setFrameShape(QFrame::NoFrame);
    MemoFileInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoFileInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without wrapping and without scroll bars, a line too long for the field is cut off at the
    // right edge instead of pushing the next line out of the 32 pixels.
    MemoFileInfo->setLineWrapMode(QTextEdit::NoWrap);
    // A margin of 1 leaves 30 of the 32 pixels for text.
    MemoFileInfo->document()->setDocumentMargin(1);
    MemoFileInfo->setBackgroundRole(QPalette::Button);
    QPalette colours = MemoFileInfo->palette();
    // A text edit paints its background with Base, so Base takes the button colour to make the
    // field look like part of the window and not like a place to type.
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    MemoFileInfo->setPalette(colours);
    MemoFileInfo->setGeometry(0, 0, kClientWidth, kFileInfoHeight);
    SetHint(MemoFileInfo, QStringLiteral("|ﾌｧｲﾙ情報ﾌｨｰﾙﾄﾞ"), false);
    SetHelpContext(MemoFileInfo, HelpMemoFileInfo);
    MemoFileInfo->setAccessibleName(QStringLiteral("ファイル情報"));
}

void TFormMain::CreateStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Fixed for the same reason as the tool bar: kStatusBarHeight is subtracted in the layout.
    StatusBar1->setFixedHeight(kStatusBarHeight);
    setStatusBar(StatusBar1);
}

// Runs after the menu, the lists and the file information exist, since it measures the first and
// places the others. The menu bar's height depends on its font, so it is asked for: a bar of 20
// pixels gives a smallest window of 632 by 441.
void TFormMain::SetClientSize() {
    const QSize smallest(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
    setMinimumSize(smallest);
    resize(smallest);
    // Until the window is shown the central widget has no size of its own.
    LayOutClient(QSize(kClientWidth, kClientHeight - kToolBarHeight - kStatusBarHeight));
    // From here on the window's eventFilter also sees the central widget's events, its resizes
    // among them. The first layout above needs no such event.
    centralWidget()->installEventFilter(this);
}

// The lists share the width beside the fixed gap of the mode buttons and
// take the height above the file information.
void TFormMain::LayOutClient(QSize client) {
    // The gap stays at 632 - 500 = 132, and only the lists grow. A client narrower than the gap
    // would give negative widths; the minimum size set in SetClientSize keeps it at 632 or more.
    const int gap = kClientWidth - 2 * kPanelWidth;
    const int leftWidth = (client.width() - gap) / 2;
    // The right list takes what is left over, so an odd pixel is not lost: a client 701 wide gives
    // 284 on the left and 701 - 132 - 284 = 285 on the right.
    const int rightWidth = client.width() - gap - leftWidth;
    const int listHeight = client.height() - kFileInfoHeight;
    PlaceListPanel(*PnlLeft, *Label1, *ListCreate, QRect(0, 0, leftWidth, listHeight));
    PlaceListPanel(*PnlRight, *LblListSelect, *ListSelect,
                   QRect(client.width() - rightWidth, 0, rightWidth, listHeight));
    // Centres the buttons in the gap: at the smallest size 250 + (132 - 113) / 2 = 259, with the
    // half pixel dropped.
    const int buttonLeft = leftWidth + (gap - kModeButtonWidth) / 2;
    BtnSelect->move(buttonLeft, listHeight / 2 - kSelectButtonRise);
    BtnDelete->move(buttonLeft, listHeight / 2 + kDeleteButtonDrop);
    // The file information keeps its height and only follows the width, so all extra height goes
    // to the lists.
    Panel1->setGeometry(0, listHeight, client.width(), kFileInfoHeight);
    MemoFileInfo->setGeometry(0, 0, client.width(), kFileInfoHeight);
}

// The handler runs inside RunCommand, so a failure it throws ends in the general error report and
// not in Qt's event loop. An action can be bound more than once; Qt then calls the handlers in the
// order they were bound.
void TFormMain::Bind(QAction* action, void (TFormMain::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, handler] { RunCommand([=, this] { (this->*handler)(); }); });
}

// To be called once, after the actions, the tool bar and the lists are made. A second call would
// connect the handlers again, and one click would then run a command twice.
void TFormMain::ConnectCommands() {
    auto onClick = [this](QToolButton* button, void (TFormMain::*handler)()) {
        connect(button, &QToolButton::clicked, this,
                [this, handler] { RunCommand([=, this] { (this->*handler)(); }); });
    };
    // Both entries share one handler, which is told by its argument whether the user chose to open
    // or to add. The lambda copies the pointer, as the loop variable is gone when the signal
    // comes.
    for (QAction* entry : {MnuOpenFile, MnuAddFile}) {
        connect(entry, &QAction::triggered, this,
                [this, entry] { RunCommand([=, this] { MnuOpenFileClick(entry); }); });
    }
    Bind(MnuOpenSelect, &TFormMain::MnuOpenSelectClick);
    Bind(MnuAddSelect, &TFormMain::MnuAddSelectClick);
    Bind(MnuSaveSelect, &TFormMain::MnuSaveSelectClick);
    Bind(MnuSSaveSelect, &TFormMain::MnuSSaveSelectClick);
    Bind(MnuExportSelect, &TFormMain::MnuExportSelectClick);
    Bind(MnuExit, &TFormMain::MnuExitClick);
    Bind(MnuEraseCreate, &TFormMain::MnuEraseCreateClick);
    Bind(MnuSelect, &TFormMain::MnuSelectClick);
    Bind(MnuEraseSelect, &TFormMain::MnuEraseSelectClick);
    // The menu entry for editing calls ListSelectDblClick directly, while a real double click in
    // the list goes to ListSelectMouseDblClick, connected further down. A change to one path does
    // not by itself reach the other.
    Bind(MnuSelectEdit, &TFormMain::ListSelectDblClick);
    Bind(MnuDelete, &TFormMain::MnuDeleteClick);
    Bind(MnuUndo, &TFormMain::MnuUndoClick);
    Bind(MnuRedo, &TFormMain::MnuRedoClick);
    Bind(MnuOption, &TFormMain::MnuOptionClick);
    Bind(MnuCreateRun, &TFormMain::MnuCreateRunClick);
    Bind(MnuCreateRunSeed, &TFormMain::MnuCreateRunSeedClick);
    Bind(MnuContents, &TFormMain::MnuContentsClick);
    Bind(MnuKeyWord, &TFormMain::MnuKeyWordClick);
    Bind(MnuAbout, &TFormMain::MnuAboutClick);
    // Must stay after the binding of MnuOption above: it binds a second handler to that entry,
    // which redraws the analysis window from the options the dialog has just set.
    ConnectAnalyzeCommands();
    // The button calls the same handler as the menu entry but is not tied to the entry itself, so
    // code that enables or disables one has to do the same for the other.
    onClick(BtnRun, &TFormMain::MnuCreateRunClick);
    onClick(BtnHelp, &TFormMain::MnuContentsClick);
    onClick(BtnExit, &TFormMain::MnuExitClick);
    onClick(BtnSelect, &TFormMain::BtnSelectClick);
    onClick(BtnDelete, &TFormMain::BtnDeleteClick);
    connect(ListCreate, &SjisListBox::Click, this,
            [this] { RunCommand([this] { ListCreateClick(); }); });
    connect(ListSelect, &SjisListBox::Click, this,
            [this] { RunCommand([this] { ListSelectClick(); }); });
    connect(ListCreate, &SjisListBox::KeyPressed, this,
            [this](int key) { RunCommand([=, this] { ListCreateKeyPress(key); }); });
    connect(ListSelect, &SjisListBox::KeyPressed, this,
            [this](int key) { RunCommand([=, this] { ListSelectKeyPress(key); }); });
    for (SjisListBox* list : {ListCreate, ListSelect}) {
        connect(list, &SjisListBox::CopyRequested, this,
                [this, list] { RunCommand([=, this] { CopyNames(*list); }); });
    }
    connect(ListSelect, &SjisListBox::DblClick, this,
            [this] { RunCommand([this] { ListSelectMouseDblClick(); }); });
    // This signal also comes when code changes the selection, not just the user. RunBatch selects
    // each name it appends, and ShowSelectedRomaji then returns at once because composing_ is set;
    // otherwise each new name would overwrite the status bar during the run.
    for (const SjisListBox* list : {ListCreate, ListSelect}) {
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, list] { RunCommand([this, list] { ShowSelectedRomaji(*list); }); });
    }
}

void TFormMain::SetStartEnabledStates() {
    // At the start there is no model and both lists are empty, so these commands have nothing to
    // work on. A disabled entry ignores its shortcut too, so F9 does nothing until MnuCreateRun is
    // enabled. UpdateAnalyzeCommands later decides on the last three.
    for (QAction* entry :
         {MnuAddFile, MnuCreateRun, MnuCreateRunSeed, MnuSelect, MnuEraseCreate, MnuDelete,
          MnuEraseSelect, MnuSSaveSelect, MnuAddSelect, MnuSelectEdit, MnuExportSelect,
          MnuSaveSelect, MnuSaveAnalyze, MnuSSaveAnalyze, MnuViewAnalyze})
        entry->setEnabled(false);
    for (QWidget* button : {static_cast<QWidget*>(BtnRun), static_cast<QWidget*>(BtnSelect),
                            static_cast<QWidget*>(BtnDelete)})
        button->setEnabled(false);
}

// Needs CreateActions and CreateToolBar to have run, as it joins a short name with the hint of the
// matching menu entry. The text is copied, so a later change of the entry's hint does not reach
// the button.
void TFormMain::CompleteToolButtonHints() {
    SetHint(BtnRun, QStringLiteral("生成実行|") + HintOf(MnuCreateRun), true);
    SetHint(BtnExit, QStringLiteral("終了|") + HintOf(MnuExit), true);
    SetHint(BtnHelp, QStringLiteral("ﾍﾙﾌﾟ|") + HintOf(MnuContents), true);
    // The buttons show pictures only; a screen reader reads these names.
    BtnRun->setAccessibleName(QStringLiteral("生成実行"));
    BtnHelp->setAccessibleName(QStringLiteral("ヘルプ"));
    BtnExit->setAccessibleName(QStringLiteral("終了"));
}

}  // namespace kanaforge
