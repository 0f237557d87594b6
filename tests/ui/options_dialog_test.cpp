// The options dialog on its own: its initial state, the dependent controls,
// the track bars' hints, how it closes, and context help. That Esc does not
// close it is checked with the other dialogs.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "support/FormOptionControls.h"
#include "support/ScriptedPlatform.h"
#include "ui/FmOption.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"

using namespace kanaforge;
using namespace kanaforge::test;

// Exercises the options dialog without a main window, against a scripted platform that records
// help requests. Each test builds a fresh form, so it starts from the same defaults, and reaches
// the widgets through FormOptionControls or by object name. It then clicks, presses keys or calls
// the form's setters, and checks both the widgets and the getters through which the form reports
// its choices. Tests that depend on keyboard focus first wait for the window to become active.
class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void startsAsDesigned();
    void radioButtonsShowTheirControls_data();
    void radioButtonsShowTheirControls();
    void styleChoiceStandsApartFromTheLengthChoice();
    void barsStayWithinTwoToFourteen();
    void barHintFollowsThePosition();
    void closeBoxCancelsAndUpdateAccepts();
    void maxLengthShowsWhatARunUses_data();
    void maxLengthShowsWhatARunUses();
    void enterPressesOnlyTheFocusedUpdate_data();
    void enterPressesOnlyTheFocusedUpdate();
    void f1ShowsTheTopicOfTheFocusedPage_data();
    void f1ShowsTheTopicOfTheFocusedPage();
};

// The form is never shown here, so the checks use isHidden() and isEnabled(), which do not depend
// on the window being on the screen.
void OptionsDialogTest::startsAsDesigned() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    QCOMPARE(form.windowTitle(), QString("生成オプションの設定"));
    QCOMPARE(c.PageControl1.currentWidget(), &c.TabSheet2);
    QCOMPARE(c.PageControl1.tabText(0), QString("文字数"));
    QCOMPARE(c.PageControl1.tabText(1), QString("最大文字数"));
    QVERIFY(c.RadioVarLen.isChecked());
    QVERIFY(c.RadioMaxLenDefault.isChecked());
    QVERIFY(c.TrackBarLen.isHidden());
    QVERIFY(c.TrackBarMaxLen.isHidden());
    // Only the label pair of the chosen source is enabled; at the start that is the model's.
    QVERIFY(c.Label1.isEnabled() && c.LblMaxLen.isEnabled());
    QVERIFY(!c.Label2.isEnabled() && !c.LblMaxLen2.isEnabled());
    QCOMPARE(c.LblMaxLen.text(), QString("0"));
    QCOMPARE(c.LblMaxLen2.text(), QString("0"));
    // The bars carry their position and hint from the start, although they are still hidden.
    for (QSlider* bar : {&c.TrackBarLen, &c.TrackBarMaxLen}) {
        QCOMPARE(bar->value(), 2);
        QCOMPARE(bar->toolTip(), QString("2"));
        // The hint has nothing after its bar character, so there is no text for the status bar.
        QCOMPARE(bar->statusTip(), QString());
        QCOMPARE(bar->tickInterval(), 2);
        QCOMPARE(bar->tickPosition(), QSlider::TicksBelow);
    }
    QCOMPARE(c.BtnOk.text(), QString("更新"));
    // A default or autoDefault button would be pressed by Enter from other controls of the dialog;
    // enterPressesOnlyTheFocusedUpdate relies on this being off.
    QVERIFY(!c.BtnOk.isDefault() && !c.BtnOk.autoDefault());
    QCOMPARE(form.findChildren<QPushButton*>().size(), 1);
    QCOMPARE(form.ChosenLengthMode(), LengthMode::Variable);
    QCOMPARE(form.ChosenMaxLengthSource(), MaxLengthSource::Model);
}

// Each row starts from variable length and the model's maximum, so a group that is not clicked has
// to keep that default in the expected values.
void OptionsDialogTest::radioButtonsShowTheirControls_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("lenBarShown");
    QTest::addColumn<bool>("modelEnabled");
    QTest::addColumn<bool>("inputEnabled");
    QTest::addColumn<bool>("maxBarShown");
    QTest::addColumn<LengthMode>("lengthMode");
    QTest::addColumn<MaxLengthSource>("source");
    const auto variable = LengthMode::Variable, fixed = LengthMode::Fixed;
    const auto model = MaxLengthSource::Model, input = MaxLengthSource::Input,
               custom = MaxLengthSource::Custom;
    QTest::newRow("fixed") << QStringList{"RadioFixLen"} << true << true << false << false << fixed
                           << model;
    // Going back to variable has to hide the bar again, not just change the mode.
    QTest::newRow("fixed, variable") << QStringList{"RadioFixLen", "RadioVarLen"} << false << true
                                     << false << false << variable << model;
    QTest::newRow("input") << QStringList{"RadioMaxLenInput"} << false << false << true << false
                           << variable << input;
    QTest::newRow("custom") << QStringList{"RadioMaxLenCustom"} << false << false << false << true
                            << variable << custom;
    QTest::newRow("custom, model") << QStringList{"RadioMaxLenCustom", "RadioMaxLenDefault"}
                                   << false << true << false << false << variable << model;
    // Clicks in both groups: the later click on input hides the maximum bar that custom had shown,
    // and the click on fixed leaves the source at input.
    QTest::newRow("custom, input, fixed")
        << QStringList{"RadioMaxLenCustom", "RadioMaxLenInput", "RadioFixLen"} << true << false
        << true << false << fixed << input;
}

void OptionsDialogTest::radioButtonsShowTheirControls() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, lenBarShown);
    QFETCH(bool, modelEnabled);
    QFETCH(bool, inputEnabled);
    QFETCH(bool, maxBarShown);
    QFETCH(LengthMode, lengthMode);
    QFETCH(MaxLengthSource, source);
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    form.show();
    for (const QString& name : clicks) c.ClickRadio(name);
    // isVisibleTo() also takes the widgets in between into account, and a tab widget hides the
    // pages that are not current. A bar is thus reported as shown only if its own page is the open
    // one.
    QCOMPARE(c.TrackBarLen.isVisibleTo(&form), lenBarShown);
    QCOMPARE(c.Label1.isEnabled(), modelEnabled);
    QCOMPARE(c.LblMaxLen.isEnabled(), modelEnabled);
    QCOMPARE(c.Label2.isEnabled(), inputEnabled);
    QCOMPARE(c.LblMaxLen2.isEnabled(), inputEnabled);
    QCOMPARE(c.TrackBarMaxLen.isVisibleTo(&form), maxBarShown);
    QCOMPARE(form.ChosenLengthMode(), lengthMode);
    QCOMPARE(form.ChosenMaxLengthSource(), source);
}

// The two style buttons share the first page with the length buttons but
// form a group of their own.
void OptionsDialogTest::styleChoiceStandsApartFromTheLengthChoice() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    form.show();
    QCOMPARE(c.RadioStyleStandard.text(), QString("標準"));
    QCOMPARE(c.RadioStyleNatural.text(), QString("自然"));
    QVERIFY(c.RadioStyleStandard.isChecked());
    QCOMPARE(form.ChosenComposeStyle(), ComposeStyle::Standard);

    // Radio buttons with the same parent exclude each other by default. Without a separate group
    // this click would uncheck the length button, and the click on RadioFixLen further down would
    // uncheck this one.
    c.RadioStyleNatural.click();
    QCOMPARE(form.ChosenComposeStyle(), ComposeStyle::Natural);
    QVERIFY(!c.RadioStyleStandard.isChecked());
    QVERIFY(c.RadioVarLen.isChecked());
    c.RadioFixLen.click();
    QVERIFY(c.RadioStyleNatural.isChecked());
    QCOMPARE(form.ChosenLengthMode(), LengthMode::Fixed);
    c.RadioStyleStandard.click();
    QCOMPARE(form.ChosenComposeStyle(), ComposeStyle::Standard);
    QVERIFY(c.RadioFixLen.isChecked());
}

// The bars are moved as a user would, with the keyboard.
void OptionsDialogTest::barsStayWithinTwoToFourteen() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    form.show();
    // The length bar is hidden until a fixed length is chosen.
    c.RadioFixLen.click();
    QSlider* bar = &c.TrackBarLen;
    // Already at the lowest position, so the key must change nothing.
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(bar->value(), 2);
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(bar->value(), 14);
    // Neither a single step nor a page step may go past 14.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 14);
    QCOMPARE(bar->toolTip(), QString("14"));
}

void OptionsDialogTest::barHintFollowsThePosition() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    form.show();
    // Makes the bar appear; the next line opens the page it is on, so that the keys go to a bar
    // the user could see.
    c.RadioMaxLenCustom.click();
    c.PageControl1.setCurrentWidget(&c.TabSheet1);
    QSlider* bar = &c.TrackBarMaxLen;
    // The two keys together take the bar from 2 to 4. With Qt's usual page step of 10 it would end
    // at 2 + 1 + 10 = 13.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 4);
    QCOMPARE(bar->toolTip(), QString("4"));
    QCOMPARE(bar->statusTip(), QString());
    // The part before the bar character is the tool tip and the part after it the status text, so
    // the hint is stored as "4|" with an empty second part.
    QCOMPARE(HintOf(bar), QString("4|"));
    // Positions set by the program must update the hints just as the keys do.
    form.SetFixedLength(9);
    form.SetCustomMaxLength(11);
    QCOMPARE(c.TrackBarLen.toolTip(), QString("9"));
    QCOMPARE(form.FixedLengthPosition(), 9);
    QCOMPARE(bar->toolTip(), QString("11"));
    QCOMPARE(form.CustomMaxLengthPosition(), 11);
    // Both values lie within 2 to 14, so they appear without a note. They differ to show that the
    // first goes to LblMaxLen and the second to LblMaxLen2.
    form.SetMaxLengths(12, 8);
    QCOMPARE(c.LblMaxLen.text(), QString("12"));
    QCOMPARE(c.LblMaxLen2.text(), QString("8"));
}

// A maximum beyond what a run uses is shown with the length a run really
// uses beside it.
void OptionsDialogTest::maxLengthShowsWhatARunUses_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");
    // 0 is outside 2 to 14 as well, but it stands for no data and gets no note.
    QTest::newRow("no data") << 0 << "0";
    // The note names the nearest length in the range: 2 for a maximum of 1, and 14 for 15 or
    // 10025.
    QTest::newRow("below the shortest") << 1 << "1（最大2文字で生成）";
    QTest::newRow("within") << 9 << "9";
    QTest::newRow("the longest") << 14 << "14";
    QTest::newRow("one beyond") << 15 << "15（最大14文字で生成）";
    // Also the longest text of the table, which makes it the hardest row for the width checks.
    QTest::newRow("far beyond") << 10025 << "10025（最大14文字で生成）";
}

void OptionsDialogTest::maxLengthShowsWhatARunUses() {
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    // Both labels get the same number, so one expected text serves for both.
    form.SetMaxLengths(maxLength, maxLength);
    form.show();
    for (QLabel* label : {&c.LblMaxLen, &c.LblMaxLen2}) {
        QCOMPARE(label->text(), shown);
        // The text must fit its label, and the label must end inside its parent; either check
        // alone would miss text cut off at the other edge.
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
        QVERIFY(label->geometry().right() < label->parentWidget()->width());
    }
}

void OptionsDialogTest::closeBoxCancelsAndUpdateAccepts() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    form.show();
    form.close();
    QVERIFY(!form.isVisible());
    // result() is an int, and QCOMPARE wants both sides to have the same type, hence the cast.
    QCOMPARE(form.result(), int(QDialog::Rejected));
    // The same form is shown again, so accepting has to replace the result left by the earlier
    // close.
    form.show();
    c.BtnOk.click();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void OptionsDialogTest::enterPressesOnlyTheFocusedUpdate_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    // Qt has separate key codes for the main Enter key and the one on the keypad, so each gets a
    // row.
    QTest::newRow("Enter on 更新") << "BtnOk" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on 更新") << "BtnOk" << int(Qt::Key_Enter) << true;
    // Enter on a control other than the button must leave the dialog open.
    QTest::newRow("Enter on 可変") << "RadioVarLen" << int(Qt::Key_Return) << false;
}

void OptionsDialogTest::enterPressesOnlyTheFocusedUpdate() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    ScriptedPlatform platform;
    TFormOption form(platform);
    form.show();
    // A widget gets the keyboard focus only once its window is active; without the wait,
    // setFocus() might not have taken effect when the key arrives.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* focus = &Child<QWidget>(form, control);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key(key));
    QCOMPARE(form.isVisible(), !accepted);
    // A dialog that is still open has no result to check yet.
    if (accepted) QCOMPARE(form.result(), int(QDialog::Accepted));
}

void OptionsDialogTest::f1ShowsTheTopicOfTheFocusedPage_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("topic");
    // The button sits on the form itself and not on a page, so it gets the dialog's own topic. The
    // controls in the other rows get the topic of the page they are on.
    QTest::newRow("更新") << "BtnOk" << 10020;
    QTest::newRow("可変") << "RadioVarLen" << 10026;
    QTest::newRow("固定 bar") << "TrackBarLen" << 10026;
    QTest::newRow("自然") << "RadioStyleNatural" << 10026;
    QTest::newRow("解析データ") << "RadioMaxLenDefault" << 10027;
    QTest::newRow("指定値 bar") << "TrackBarMaxLen" << 10027;
    QTest::newRow("先頭") << "EditStartsWith" << 10028;
    QTest::newRow("NGワード") << "CheckNgWords" << 10028;
    QTest::newRow("長音") << "RadioLongOu" << 10029;
    QTest::newRow("文字コード") << "CmbEncoding" << 10030;
}

void OptionsDialogTest::f1ShowsTheTopicOfTheFocusedPage() {
    QFETCH(QString, control);
    QFETCH(int, topic);
    ScriptedPlatform platform;
    TFormOption form(platform);
    FormOptionControls c(form);
    // These two choices make the bars appear; the bar rows need that, as a hidden widget cannot
    // take the focus.
    c.RadioFixLen.click();
    c.RadioMaxLenCustom.click();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* focus = &Child<QWidget>(form, control);
    // Opens the control's page, since a control on a closed page cannot take the focus. This needs
    // each control to be a direct child of its page: the tab widget would not accept a box in
    // between as a page.
    if (focus->parentWidget() != &form) c.PageControl1.setCurrentWidget(focus->parentWidget());
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F1);
    // One key press must give exactly one request, which also makes front() below the request to
    // look at.
    QCOMPARE(platform.help.size(), std::size_t(1));
    QCOMPARE(platform.help.front().helpContext, topic);
    QCOMPARE(platform.help.front().placement, HelpPlacement::Window);
}

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
