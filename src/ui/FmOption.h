// The generation options dialog FormOption. It is created once, hidden, and
// kept for the whole run, so the page on top, the radio choices and the
// shown or hidden track bars stay as the user left them. The main window
// fills in the bar positions and the two current maximum lengths before
// every showing and reads the choices back afterwards (MnuOptionClick).
#pragma once

#include <optional>

#include "generate/GenerationOptions.h"
#include "ui/ConditionSettings.h"
#include "ui/Dialogs.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace kanaforge {

class Platform;
class TConditionsPage;
class TInputFilePage;
class TRomajiPage;

class TFormOption : public DialogWithoutCancel {
    Q_OBJECT
public:
    explicit TFormOption(Platform& platform, QWidget* parent = nullptr);

    // Filled in by the main window before each showing; the bars get their
    // hints with their positions.
    void SetFixedLength(int length);
    void SetCustomMaxLength(int length);
    void SetMaxLengths(int modelMaxLength, int inputMaxLength);
    // Checks the radio buttons of the three choices.
    void SetChoices(LengthMode lengthMode, MaxLengthSource maxLengthSource,
                    ComposeStyle composeStyle);

    // The choices as the dialog shows them.
    LengthMode ChosenLengthMode() const;
    MaxLengthSource ChosenMaxLengthSource() const;
    ComposeStyle ChosenComposeStyle() const;
    int FixedLengthPosition() const;
    int CustomMaxLengthPosition() const;

    // The 「条件」, 「ローマ字」 and 「入力ﾌｧｲﾙ」 pages: filled before each showing; after
    // "更新" their choices, which "更新" takes only once every word field
    // holds kana.
    void SetConditionSettings(const ConditionSettings& settings);
    ConditionSettings ChosenConditionSettings() const { return chosenConditions_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Centred on the screen at every showing.
    void showEvent(QShowEvent* event) override;

private:
    // ---- Handlers ----
    void RadioVarLenClick();
    void RadioMaxLenDefaultClick();
    void TrackBarLenChange();
    void TrackBarMaxLenChange();
    void BtnOkClick();

    void CreateLengthPage();
    void CreateStyleChoice();
    void CreateMaxLengthPage();
    void CreateConditionPages(Platform& platform);
    void CreateButtons();
    void ConnectHandlers();

    // ---- Controls (object names as here) ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;  // "文字数"
    QRadioButton* RadioVarLen = nullptr;
    QRadioButton* RadioFixLen = nullptr;
    QSlider* TrackBarLen = nullptr;
    // "作り方": "標準" and "自然", a group of their own on the same page
    QGroupBox* PnlStyle = nullptr;
    QRadioButton* RadioStyleStandard = nullptr;
    QRadioButton* RadioStyleNatural = nullptr;
    QWidget* TabSheet1 = nullptr;  // "最大文字数"
    QRadioButton* RadioMaxLenDefault = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LblMaxLen = nullptr;
    QRadioButton* RadioMaxLenInput = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LblMaxLen2 = nullptr;
    QRadioButton* RadioMaxLenCustom = nullptr;
    QSlider* TrackBarMaxLen = nullptr;
    TConditionsPage* TabSheetConditions = nullptr;  // "条件"
    TRomajiPage* TabSheetRomaji = nullptr;          // "ローマ字"
    TInputFilePage* TabSheetInputFile = nullptr;    // "入力ﾌｧｲﾙ"
    QPushButton* BtnOk = nullptr;                   // "更新"

    ConditionSettings shownConditions_;
    ConditionSettings chosenConditions_;
};

}  // namespace kanaforge
