/*
 * Builds the options dialog in code, keeps dependent controls in step with the radio buttons, and
 * hands the user's choices back. The constructor creates the button and the pages first, then
 * connects the handlers, then runs two of them once to set the starting state. Lengths, radio
 * choices and the style live only in the widgets, so their getters read them directly. The
 * condition settings are stored twice instead: one copy is the base the pages build on, the other
 * is the result. On 更新 the settings pass through three pages in turn, and only the conditions page
 * can refuse them.
 */
#include "ui/FmOption.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "ui/FmOptionConditions.h"
#include "ui/FmOptionInputFile.h"
#include "ui/FmOptionRomaji.h"
#include "ui/Fonts.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/Platform.h"

namespace kanaforge {

namespace {

// The hint of a track bar: its value as the tooltip, nothing for the status
// bar.
QString BarHint(int position) { return QString::number(position) + u'|'; }

// A maximum length as it stands, followed by the length a run really uses
// when the two differ: a run keeps its names within 2..14 letters.
QString MaxLengthText(int maxLength) {
    // With the limits 2 and 14, a value of 20 gives "20（最大14文字で生成）", 1 gives "1（最大2文字で生成）" and 9
    // stays "9". Zero or less is shown bare, without the note on the length used.
    QString raw = QString::number(maxLength);
    const int used = std::clamp(maxLength, MinNameLength, MaxNameLength);
    if (maxLength <= 0 || used == maxLength) return raw;
    return raw + QStringLiteral("（最大%1文字で生成）").arg(used);
}

// The bar starts hidden at the shortest length; the radio handlers decide when it is seen. Its
// hint is set here because no handler is connected yet.
QSlider* MakeTrackBar(QWidget* page, const char* name, int x, int y) {
    auto* bar = new QSlider(Qt::Horizontal, page);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(x, y, 169, 33);
    bar->setRange(MinNameLength, MaxNameLength);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTickInterval(2);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setValue(MinNameLength);
    SetHint(bar, BarHint(MinNameLength), true);
    bar->hide();
    return bar;
}

// The parent does more than place the button: Qt makes radio buttons with the same parent
// exclusive, so each independent choice on a page needs a parent of its own. There is no layout,
// hence the explicit size.
QRadioButton* MakeRadio(QWidget* page, const char* name, const QString& caption, int x, int y) {
    auto* radio = new QRadioButton(caption, page);
    radio->setObjectName(QString::fromLatin1(name));
    radio->move(x, y);
    radio->adjustSize();
    return radio;
}

// The label is sized once, for the caption given here. A longer text set later does not widen it,
// so labels whose text changes need a fixed width.
QLabel* MakeLabel(QWidget* page, const char* name, const QString& caption, int x, int y) {
    auto* label = new QLabel(caption, page);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace

TFormOption::TFormOption(Platform& platform, QWidget* parent) : DialogWithoutCancel(parent) {
    SetUpDialogFrame(*this, {QStringLiteral("FormOption"), QStringLiteral("生成オプションの設定"),
                             QSize(307, 280), HelpOptionDialog, false});

    CreateButtons();  // first, so that "更新" is first in the tab order
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 289, 233);
    // The tab bar is a widget with a focus policy of its own, so both are set. Neither a click nor
    // the Tab key then moves the focus to the tabs.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    CreateLengthPage();
    CreateMaxLengthPage();
    CreateConditionPages(platform);
    // Connecting needs the controls of all pages to exist. It also means that the default checks
    // made while building them reach no handler.
    ConnectHandlers();
    // These two calls make up for the default checks that ran unconnected: the length bar is
    // hidden, and only the labels of the model's maximum are enabled.
    RadioVarLenClick();
    RadioMaxLenDefaultClick();
    InstallContextHelp(this, platform, HelpPlacement::Window);
}

void TFormOption::CreateButtons() {
    BtnOk = new QPushButton(QStringLiteral("更新"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(216, 248, 80, 25);
    // In a dialog a push button is auto-default unless told otherwise, and Enter on another
    // control could press it. keyPressEvent decides about Enter instead.
    BtnOk->setAutoDefault(false);
    SetHelpContext(BtnOk, HelpOptionDialog);
}

void TFormOption::CreateLengthPage() {
    // Created without a parent; addTab below hands the page to the tab widget, which then owns it.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    SetHelpContext(TabSheet2, HelpLengthPage);
    RadioVarLen =
        MakeRadio(TabSheet2, "RadioVarLen", QStringLiteral("可変　（２～最大文字数）"), 16, 24);
    RadioVarLen->setChecked(true);
    RadioFixLen = MakeRadio(TabSheet2, "RadioFixLen", QStringLiteral("固定"), 16, 56);
    TrackBarLen = MakeTrackBar(TabSheet2, "TrackBarLen", 32, 82);
    // The group box becomes a child of TabSheet2, so the page has to exist before this call.
    CreateStyleChoice();
    PageControl1->addTab(TabSheet2, QStringLiteral("文字数"));
}

// How the names are composed: the standard way, or closer to the words
// learned. A group box of its own keeps these two radio buttons apart from
// the length choice on the same page.
void TFormOption::CreateStyleChoice() {
    PnlStyle = new QGroupBox(QStringLiteral("作り方"), TabSheet2);
    PnlStyle->setObjectName(QStringLiteral("PnlStyle"));
    PnlStyle->setGeometry(16, 124, 249, 52);
    RadioStyleStandard = MakeRadio(PnlStyle, "RadioStyleStandard", QStringLiteral("標準"), 16, 22);
    RadioStyleStandard->setChecked(true);
    RadioStyleNatural = MakeRadio(PnlStyle, "RadioStyleNatural", QStringLiteral("自然"), 112, 22);
}

void TFormOption::CreateMaxLengthPage() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    SetHelpContext(TabSheet1, HelpMaxLengthPage);
    RadioMaxLenDefault = MakeRadio(TabSheet1, "RadioMaxLenDefault",
                                   QStringLiteral("解析データの値を用いる"), 16, 17);
    RadioMaxLenDefault->setChecked(true);
    Label1 = MakeLabel(TabSheet1, "Label1", QStringLiteral("現在の値＝"), 39, 41);
    LblMaxLen = MakeLabel(TabSheet1, "LblMaxLen", QStringLiteral("0"), 98, 41);
    // Leaves room for the longer text with the note that MaxLengthText can add; the "0" is only a
    // placeholder until SetMaxLengths.
    LblMaxLen->setFixedWidth(185);
    RadioMaxLenInput = MakeRadio(TabSheet1, "RadioMaxLenInput",
                                 QStringLiteral("入力データ中の最大長を用いる"), 16, 73);
    Label2 = MakeLabel(TabSheet1, "Label2", QStringLiteral("現在の値＝"), 39, 97);
    LblMaxLen2 = MakeLabel(TabSheet1, "LblMaxLen2", QStringLiteral("0"), 98, 97);
    LblMaxLen2->setFixedWidth(185);
    RadioMaxLenCustom =
        MakeRadio(TabSheet1, "RadioMaxLenCustom", QStringLiteral("指定値を用いる"), 16, 130);
    TrackBarMaxLen = MakeTrackBar(TabSheet1, "TrackBarMaxLen", 32, 154);
    PageControl1->addTab(TabSheet1, QStringLiteral("最大文字数"));
}

// Only the conditions page gets the platform, since it shows a message when a word is not kana.
void TFormOption::CreateConditionPages(Platform& platform) {
    TabSheetConditions = new TConditionsPage(platform);
    SetHelpContext(TabSheetConditions, HelpConditionsPage);
    PageControl1->addTab(TabSheetConditions, QStringLiteral("条件"));
    TabSheetRomaji = new TRomajiPage;
    SetHelpContext(TabSheetRomaji, HelpRomajiPage);
    PageControl1->addTab(TabSheetRomaji, QStringLiteral("ローマ字"));
    TabSheetInputFile = new TInputFilePage;
    SetHelpContext(TabSheetInputFile, HelpInputFilePage);
    PageControl1->addTab(TabSheetInputFile, QStringLiteral("入力ﾌｧｲﾙ"));
}

// A new choice toggles two buttons, the one cleared and the one set, so a handler runs twice. That
// does no harm because the handlers read the current state of the buttons and ignore which one
// sent the signal.
void TFormOption::ConnectHandlers() {
    for (QRadioButton* radio : {RadioVarLen, RadioFixLen}) {
        connect(radio, &QRadioButton::toggled, this, &TFormOption::RadioVarLenClick);
    }
    for (QRadioButton* radio : {RadioMaxLenDefault, RadioMaxLenInput, RadioMaxLenCustom}) {
        connect(radio, &QRadioButton::toggled, this, &TFormOption::RadioMaxLenDefaultClick);
    }
    connect(TrackBarLen, &QSlider::valueChanged, this, &TFormOption::TrackBarLenChange);
    connect(TrackBarMaxLen, &QSlider::valueChanged, this, &TFormOption::TrackBarMaxLenChange);
    connect(BtnOk, &QPushButton::clicked, this, &TFormOption::BtnOkClick);
}

void TFormOption::RadioVarLenClick() { TrackBarLen->setVisible(RadioFixLen->isChecked()); }

// Only the value that belongs to the checked source looks active. With RadioMaxLenInput checked,
// Label2 and LblMaxLen2 are enabled, the model's pair is greyed and the bar is hidden.
void TFormOption::RadioMaxLenDefaultClick() {
    const bool model = RadioMaxLenDefault->isChecked();
    const bool input = RadioMaxLenInput->isChecked();
    Label1->setEnabled(model);
    LblMaxLen->setEnabled(model);
    Label2->setEnabled(input);
    LblMaxLen2->setEnabled(input);
    TrackBarMaxLen->setVisible(RadioMaxLenCustom->isChecked());
}

// Keeps the tooltip equal to the position: at 7 the hint becomes "7|".
void TFormOption::TrackBarLenChange() { SetHint(TrackBarLen, BarHint(TrackBarLen->value()), true); }

void TFormOption::TrackBarMaxLenChange() {
    SetHint(TrackBarMaxLen, BarHint(TrackBarMaxLen->value()), true);
}

// The dialog stays open, with the page of the field on top, while a word
// field holds a word that is not kana.
void TFormOption::BtnOkClick() {
    // Evaluated from the inside out: the romaji page starts from shownConditions_, the input file
    // page works on its result, and the conditions page comes last because it may return nothing.
    const std::optional<ConditionSettings> chosen = TabSheetConditions->Choices(
        TabSheetInputFile->Choices(TabSheetRomaji->Choices(shownConditions_)));
    if (!chosen) {
        PageControl1->setCurrentWidget(TabSheetConditions);
        return;
    }
    // The result changes only after every page has agreed. If the dialog is closed in another way,
    // ChosenConditionSettings still returns the settings passed in or last accepted.
    chosenConditions_ = *chosen;
    accept();
}

// Both copies are set, so the getter returns these settings until 更新 succeeds, and no result of an
// earlier showing is left over.
void TFormOption::SetConditionSettings(const ConditionSettings& settings) {
    shownConditions_ = settings;
    chosenConditions_ = settings;
    TabSheetConditions->SetSettings(settings);
    TabSheetRomaji->SetSettings(settings);
    TabSheetInputFile->SetSettings(settings);
}

// The hint is set explicitly because QSlider emits valueChanged only when the value really moves.
void TFormOption::SetFixedLength(int length) {
    TrackBarLen->setValue(length);
    SetHint(TrackBarLen, BarHint(length), true);
}

void TFormOption::SetCustomMaxLength(int length) {
    TrackBarMaxLen->setValue(length);
    SetHint(TrackBarMaxLen, BarHint(length), true);
}

void TFormOption::SetMaxLengths(int modelMaxLength, int inputMaxLength) {
    LblMaxLen->setText(MaxLengthText(modelMaxLength));
    LblMaxLen2->setText(MaxLengthText(inputMaxLength));
}

// Only the wanted button of each group is checked; Qt clears its neighbours. The toggled signals
// then update bars and labels, and a button that is already checked sends none, as nothing has to
// change.
void TFormOption::SetChoices(LengthMode lengthMode, MaxLengthSource maxLengthSource,
                             ComposeStyle composeStyle) {
    (lengthMode == LengthMode::Fixed ? RadioFixLen : RadioVarLen)->setChecked(true);
    (composeStyle == ComposeStyle::Natural ? RadioStyleNatural : RadioStyleStandard)
        ->setChecked(true);
    // The model's value is the fallback for a source that is neither Input nor Custom, matching
    // the last return in ChosenMaxLengthSource.
    QRadioButton* source = RadioMaxLenDefault;
    if (maxLengthSource == MaxLengthSource::Input) source = RadioMaxLenInput;
    if (maxLengthSource == MaxLengthSource::Custom) source = RadioMaxLenCustom;
    source->setChecked(true);
}

LengthMode TFormOption::ChosenLengthMode() const {
    return RadioFixLen->isChecked() ? LengthMode::Fixed : LengthMode::Variable;
}

MaxLengthSource TFormOption::ChosenMaxLengthSource() const {
    if (RadioMaxLenCustom->isChecked()) return MaxLengthSource::Custom;
    if (RadioMaxLenInput->isChecked()) return MaxLengthSource::Input;
    return MaxLengthSource::Model;
}

ComposeStyle TFormOption::ChosenComposeStyle() const {
    return RadioStyleNatural->isChecked() ? ComposeStyle::Natural : ComposeStyle::Standard;
}

// The position is returned even while the bar is hidden, so the caller has to look at
// ChosenLengthMode to know whether it applies.
int TFormOption::FixedLengthPosition() const { return TrackBarLen->value(); }

int TFormOption::CustomMaxLengthPosition() const { return TrackBarMaxLen->value(); }

void TFormOption::keyPressEvent(QKeyEvent* event) {
    // Enter presses 更新 while it has the focus, and only then: on a radio
    // button or a track bar it does nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // click() takes the same path as the mouse and ends in BtnOkClick. Every other key, and Enter
    // elsewhere, goes to the base class.
    if (enter && focusWidget() == BtnOk) {
        event->accept();
        BtnOk->click();
        return;
    }
    DialogWithoutCancel::keyPressEvent(event);
}

void TFormOption::showEvent(QShowEvent* event) {
    DialogWithoutCancel::showEvent(event);
    // Subtracting half the dialog from the centre of the free screen area gives the top left
    // corner. For a 307x280 dialog on a free area of 1920x1040 at the origin that is (959,519) -
    // (153,139) = (806,380). Without a screen the position is left alone.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

}  // namespace kanaforge
