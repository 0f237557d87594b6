// The controls of the options dialog, found by their object names.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include "support/Controls.h"
#include "ui/FmOption.h"

namespace kanaforge::test {

// Looks up the widgets of the length, style and maximum-length choices once, at construction, and
// lets a test work them like a user. It holds only references into the dialog, so build it inside
// the dialog's scripted answer and drop it with the dialog.
struct FormOptionControls {
    // The form is itself a dialog, yet its controls count as its own: OwnControl stops climbing
    // when it reaches the form, before testing it for being a dialog.
    explicit FormOptionControls(TFormOption& form)
        : PageControl1(Child<QTabWidget>(form, QStringLiteral("PageControl1"))),
          TabSheet2(Child<QWidget>(form, QStringLiteral("TabSheet2"))),
          RadioVarLen(Child<QRadioButton>(form, QStringLiteral("RadioVarLen"))),
          RadioFixLen(Child<QRadioButton>(form, QStringLiteral("RadioFixLen"))),
          TrackBarLen(Child<QSlider>(form, QStringLiteral("TrackBarLen"))),
          RadioStyleStandard(Child<QRadioButton>(form, QStringLiteral("RadioStyleStandard"))),
          RadioStyleNatural(Child<QRadioButton>(form, QStringLiteral("RadioStyleNatural"))),
          TabSheet1(Child<QWidget>(form, QStringLiteral("TabSheet1"))),
          RadioMaxLenDefault(Child<QRadioButton>(form, QStringLiteral("RadioMaxLenDefault"))),
          Label1(Child<QLabel>(form, QStringLiteral("Label1"))),
          LblMaxLen(Child<QLabel>(form, QStringLiteral("LblMaxLen"))),
          RadioMaxLenInput(Child<QRadioButton>(form, QStringLiteral("RadioMaxLenInput"))),
          Label2(Child<QLabel>(form, QStringLiteral("Label2"))),
          LblMaxLen2(Child<QLabel>(form, QStringLiteral("LblMaxLen2"))),
          RadioMaxLenCustom(Child<QRadioButton>(form, QStringLiteral("RadioMaxLenCustom"))),
          TrackBarMaxLen(Child<QSlider>(form, QStringLiteral("TrackBarMaxLen"))),
          BtnOk(Child<QPushButton>(form, QStringLiteral("BtnOk"))) {}

    // Clicks a radio button by name, with its page on top as a person
    // would see it.
    void ClickRadio(const QString& name) {
        // The form is not kept, so the search starts from the top-level window that holds the tab
        // widget. It therefore also finds radio buttons that have no member here.
        auto& radio = Child<QRadioButton>(*PageControl1.window(), name);
        // The radio button's parent must itself be a page of the tab widget; a button nested
        // deeper would not bring its page to the front.
        PageControl1.setCurrentWidget(radio.parentWidget());
        // click does nothing on a disabled button.
        radio.click();
    }

    QTabWidget& PageControl1;
    QWidget& TabSheet2;
    QRadioButton& RadioVarLen;
    QRadioButton& RadioFixLen;
    QSlider& TrackBarLen;
    QRadioButton& RadioStyleStandard;
    QRadioButton& RadioStyleNatural;
    QWidget& TabSheet1;
    QRadioButton& RadioMaxLenDefault;
    QLabel& Label1;
    QLabel& LblMaxLen;
    QRadioButton& RadioMaxLenInput;
    QLabel& Label2;
    QLabel& LblMaxLen2;
    QRadioButton& RadioMaxLenCustom;
    QSlider& TrackBarMaxLen;
    QPushButton& BtnOk;
};

}  // namespace kanaforge::test
