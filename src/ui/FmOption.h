// The generation options dialog FormOption. It is created once, hidden, and
// kept for the whole run, so the page on top, the radio choices and the
// shown or hidden track bars stay as the user left them. The main window
// fills in the bar positions and the two current maximum lengths before
// every showing and reads the choices back afterwards (MnuOptionClick).
#pragma once

#include <QDialog>

#include "generate/GenerationOptions.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace kanaforge {

class Platform;

class TFormOption : public QDialog {
    Q_OBJECT
public:
    explicit TFormOption(Platform& platform, QWidget* parent = nullptr);

    // Filled in by the main window before each showing; the bars get their
    // hints with their positions.
    void SetFixedLength(int length);
    void SetCustomMaxLength(int length);
    void SetMaxLengths(int modelMaxLength, int inputMaxLength);

    // The choices as the dialog shows them.
    LengthMode ChosenLengthMode() const;
    MaxLengthSource ChosenMaxLengthSource() const;
    ComposeStyle ChosenComposeStyle() const;
    int FixedLengthPosition() const;
    int CustomMaxLengthPosition() const;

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
    QPushButton* BtnOk = nullptr;  // "更新"

    // ---- Handlers ----
    void RadioVarLenClick();
    void RadioMaxLenDefaultClick();
    void TrackBarLenChange();
    void TrackBarMaxLenChange();

protected:
    // Esc does not close the dialog: it has no cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    // Centred on the screen at every showing.
    void showEvent(QShowEvent* event) override;

private:
    void CreateLengthPage();
    void CreateStyleChoice();
    void CreateMaxLengthPage();
    void CreateButtons();
    void ConnectHandlers();
};

}  // namespace kanaforge
