// The options dialog on its own: its initial state, the dependent controls,
// the track bars' hints, the keys that must not close it, and context help.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "ui/FmOption.h"
#include "ui/HelpContext.h"
#include "ui/Hints.h"
#include "ui/ScriptedPlatform.h"

using namespace kanaforge;

class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void startsAsDesigned();
    void radioButtonsShowTheirControls_data();
    void radioButtonsShowTheirControls();
    void styleChoiceStandsApartFromTheLengthChoice();
    void barsStayWithinTwoToFourteen();
    void barHintFollowsThePosition();
    void escapeDoesNotClose();
    void closeBoxCancelsAndUpdateAccepts();
    void f1ShowsTheTopicOfTheFocusedPage_data();
    void f1ShowsTheTopicOfTheFocusedPage();
};

void OptionsDialogTest::startsAsDesigned() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    QCOMPARE(form.windowTitle(), QString("生成オプションの設定"));
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet2);
    QCOMPARE(form.PageControl1->tabText(0), QString("文字数"));
    QCOMPARE(form.PageControl1->tabText(1), QString("最大文字数"));
    QVERIFY(form.RadioVarLen->isChecked());
    QVERIFY(form.RadioMaxLenDefault->isChecked());
    QVERIFY(form.TrackBarLen->isHidden());
    QVERIFY(form.TrackBarMaxLen->isHidden());
    QVERIFY(form.Label1->isEnabled() && form.LblMaxLen->isEnabled());
    QVERIFY(!form.Label2->isEnabled() && !form.LblMaxLen2->isEnabled());
    QCOMPARE(form.LblMaxLen->text(), QString("0"));
    QCOMPARE(form.LblMaxLen2->text(), QString("0"));
    for (QSlider* bar : {form.TrackBarLen, form.TrackBarMaxLen}) {
        QCOMPARE(bar->value(), 2);
        QCOMPARE(bar->toolTip(), QString("2"));
        QCOMPARE(bar->statusTip(), QString());
        QCOMPARE(bar->tickInterval(), 2);
        QCOMPARE(bar->tickPosition(), QSlider::TicksBelow);
    }
    QCOMPARE(form.BtnOk->text(), QString("更新"));
    QVERIFY(!form.BtnOk->isDefault() && !form.BtnOk->autoDefault());
    QCOMPARE(form.findChildren<QPushButton*>().size(), 1);
    QCOMPARE(form.ChosenLengthMode(), LengthMode::Variable);
    QCOMPARE(form.ChosenMaxLengthSource(), MaxLengthSource::Model);
}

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
    QTest::newRow("fixed") << QStringList{"RadioFixLen"} << true << true << false << false
                           << fixed << model;
    QTest::newRow("fixed, variable")
        << QStringList{"RadioFixLen", "RadioVarLen"} << false << true << false << false
        << variable << model;
    QTest::newRow("input") << QStringList{"RadioMaxLenInput"} << false << false << true << false
                           << variable << input;
    QTest::newRow("custom") << QStringList{"RadioMaxLenCustom"} << false << false << false
                            << true << variable << custom;
    QTest::newRow("custom, model")
        << QStringList{"RadioMaxLenCustom", "RadioMaxLenDefault"} << false << true << false
        << false << variable << model;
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
    form.show();
    for (const QString& name : clicks) {
        QRadioButton* radio = form.findChild<QRadioButton*>(name);
        QVERIFY(radio);
        form.PageControl1->setCurrentWidget(radio->parentWidget());
        radio->click();
    }
    QCOMPARE(form.TrackBarLen->isVisibleTo(&form), lenBarShown);
    QCOMPARE(form.Label1->isEnabled(), modelEnabled);
    QCOMPARE(form.LblMaxLen->isEnabled(), modelEnabled);
    QCOMPARE(form.Label2->isEnabled(), inputEnabled);
    QCOMPARE(form.LblMaxLen2->isEnabled(), inputEnabled);
    QCOMPARE(form.TrackBarMaxLen->isVisibleTo(&form), maxBarShown);
    QCOMPARE(form.ChosenLengthMode(), lengthMode);
    QCOMPARE(form.ChosenMaxLengthSource(), source);
}

// The two style buttons share the first page with the length buttons but
// form a group of their own.
void OptionsDialogTest::styleChoiceStandsApartFromTheLengthChoice() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    form.show();
    QCOMPARE(form.RadioStyleStandard->text(), QString("標準"));
    QCOMPARE(form.RadioStyleNatural->text(), QString("自然"));
    QVERIFY(form.RadioStyleStandard->isChecked());
    QCOMPARE(form.ChosenComposeStyle(), ComposeStyle::Standard);

    form.RadioStyleNatural->click();
    QCOMPARE(form.ChosenComposeStyle(), ComposeStyle::Natural);
    QVERIFY(!form.RadioStyleStandard->isChecked());
    QVERIFY(form.RadioVarLen->isChecked());
    form.RadioFixLen->click();
    QVERIFY(form.RadioStyleNatural->isChecked());
    QCOMPARE(form.ChosenLengthMode(), LengthMode::Fixed);
    form.RadioStyleStandard->click();
    QCOMPARE(form.ChosenComposeStyle(), ComposeStyle::Standard);
    QVERIFY(form.RadioFixLen->isChecked());
}

// The bars are moved as a user would, with the keyboard.
void OptionsDialogTest::barsStayWithinTwoToFourteen() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    form.show();
    form.RadioFixLen->click();
    QSlider* bar = form.TrackBarLen;
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(bar->value(), 2);
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(bar->value(), 14);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 14);
    QCOMPARE(bar->toolTip(), QString("14"));
}

void OptionsDialogTest::barHintFollowsThePosition() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    form.show();
    form.RadioMaxLenCustom->click();
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    QSlider* bar = form.TrackBarMaxLen;
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 4);
    QCOMPARE(bar->toolTip(), QString("4"));
    QCOMPARE(bar->statusTip(), QString());
    QCOMPARE(HintOf(bar), QString("4|"));
    form.SetFixedLength(9);
    form.SetCustomMaxLength(11);
    QCOMPARE(form.TrackBarLen->toolTip(), QString("9"));
    QCOMPARE(form.FixedLengthPosition(), 9);
    QCOMPARE(bar->toolTip(), QString("11"));
    QCOMPARE(form.CustomMaxLengthPosition(), 11);
    form.SetMaxLengths(12, 8);
    QCOMPARE(form.LblMaxLen->text(), QString("12"));
    QCOMPARE(form.LblMaxLen2->text(), QString("8"));
}

void OptionsDialogTest::escapeDoesNotClose() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    form.show();
    for (QWidget* focus : {static_cast<QWidget*>(form.BtnOk),
                           static_cast<QWidget*>(form.RadioVarLen)}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }
}

void OptionsDialogTest::closeBoxCancelsAndUpdateAccepts() {
    ScriptedPlatform platform;
    TFormOption form(platform);
    form.show();
    form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    form.show();
    form.BtnOk->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
}

void OptionsDialogTest::f1ShowsTheTopicOfTheFocusedPage_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("topic");
    QTest::newRow("更新") << "BtnOk" << 10020;
    QTest::newRow("可変") << "RadioVarLen" << 10026;
    QTest::newRow("固定 bar") << "TrackBarLen" << 10026;
    QTest::newRow("自然") << "RadioStyleNatural" << 10026;
    QTest::newRow("解析データ") << "RadioMaxLenDefault" << 10027;
    QTest::newRow("指定値 bar") << "TrackBarMaxLen" << 10027;
}

void OptionsDialogTest::f1ShowsTheTopicOfTheFocusedPage() {
    QFETCH(QString, control);
    QFETCH(int, topic);
    ScriptedPlatform platform;
    TFormOption form(platform);
    form.RadioFixLen->click();
    form.RadioMaxLenCustom->click();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* focus = form.findChild<QWidget*>(control);
    QVERIFY(focus);
    if (focus->parentWidget() != &form) form.PageControl1->setCurrentWidget(focus->parentWidget());
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F1);
    QCOMPARE(platform.help.size(), std::size_t(1));
    QCOMPARE(platform.help.front().helpContext, topic);
    QCOMPARE(platform.help.front().placement, HelpPlacement::Window);
}

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
