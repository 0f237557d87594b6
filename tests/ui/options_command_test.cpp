// The options command of the main window: what the dialog is filled with,
// which of its choices take effect for each way of closing it, and what the
// Run command then generates.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include "support/FormOptionControls.h"
#include "support/MainWindowHarness.h"
#include "ui/FmOption.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

// Runs the main window's options command with scripted handlers in the user's place, then compares
// the window's options with what was chosen. Each test passes a handler to NextDialogAs before it
// triggers MnuOption, because the handler works the dialog's controls while the command is
// running. The handler returns the dialog's result, which comes from clicking the update button
// here or from CloseBox. For a fixed length the Run command follows, and the generated names are
// measured.
int PressUpdate(TFormOption& dialog) {
    FormOptionControls(dialog).BtnOk.click();
    return dialog.result();
}

}  // namespace

class OptionsCommandTest : public QObject {
    Q_OBJECT
private slots:
    void dialogShowsTheModelsLengths();
    // Qt Test finds the _data function by its name and calls the test once for each row it adds,
    // so the two have to be renamed together.
    void choicesTakeEffect_data();
    void choicesTakeEffect();
    void nextShowingKeepsPageChoicesAndResetsBars();
    void styleChoiceTakesEffect();
};

// One handler is scripted twice, before and after a file is opened, and appends two label texts
// each time: entries 0 and 1 come from the dialog without data, entries 2 and 3 from the dialog
// with it.
void OptionsCommandTest::dialogShowsTheModelsLengths() {
    MainWindowHarness h;
    QStringList shown;
    auto readLabels = [&shown](TFormOption& dialog) {
        const FormOptionControls c(dialog);
        shown << c.LblMaxLen.text() << c.LblMaxLen2.text();
        return PressUpdate(dialog);
    };
    h.platform.NextDialogAs<TFormOption>(readLabels);
    h.Trigger("MnuOption");
    h.OpenInput("MnuOpenFile", "options_katakana_words.txt");
    h.platform.NextDialogAs<TFormOption>(readLabels);
    h.Trigger("MnuOption");

    const NameModel& model = h.form.nameModel();
    QCOMPARE(shown.mid(0, 2), (QStringList{"0", "0"}));
    // A label is the bare number only for a length from 2 to 14 (or 0); otherwise the dialog adds
    // a note to it. The word file therefore has to keep both maxima in that range.
    QCOMPARE(shown.mid(2, 2), (QStringList{QString::number(model.ModelMaxLength),
                                           QString::number(model.InputMaxLength)}));
    // Rules out a match that holds only because the file gave no length, or just the shortest one.
    QVERIFY(model.InputMaxLength > 2);
    QVERIFY(h.platform.ScriptDone());
}

// Each row: the radio buttons clicked, the bar positions set (0: left
// alone), and whether "更新" or the close box ends the dialog; then the
// options and, for a fixed length, the letters of every generated name.
void OptionsCommandTest::choicesTakeEffect_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("lengthBar");
    QTest::addColumn<int>("maxLengthBar");
    QTest::addColumn<bool>("update");
    QTest::addColumn<LengthMode>("lengthMode");
    QTest::addColumn<int>("fixedLength");
    QTest::addColumn<MaxLengthSource>("source");
    QTest::addColumn<int>("customMaxLength");
    const auto variable = LengthMode::Variable, fixed = LengthMode::Fixed;
    const auto model = MaxLengthSource::Model, input = MaxLengthSource::Input,
               custom = MaxLengthSource::Custom;
    // The position 7 is taken, so the run has to give names of 2 * 7 = 14 bytes.
    QTest::newRow("固定 7, 更新") << QStringList{"RadioFixLen"} << 7 << 0 << true << fixed << 7
                                  << model << 2;
    // The radio choice survives the close box but the position 7 does not: the length stays 2 and
    // each name has 4 bytes.
    QTest::newRow("固定 7, close box")
        << QStringList{"RadioFixLen"} << 7 << 0 << false << fixed << 2 << model << 2;
    // 更新 is pressed here too, yet 7 is dropped because the mode ended as variable.
    QTest::newRow("固定 7 then 可変, 更新") << QStringList{"RadioFixLen", "RadioVarLen"} << 7 << 0
                                            << true << variable << 2 << model << 2;
    QTest::newRow("指定値 14, 更新")
        << QStringList{"RadioMaxLenCustom"} << 0 << 14 << true << variable << 2 << custom << 14;
    QTest::newRow("指定値 14, close box")
        << QStringList{"RadioMaxLenCustom"} << 0 << 14 << false << variable << 2 << custom << 2;
    QTest::newRow("入力データ, close box")
        << QStringList{"RadioMaxLenInput"} << 0 << 0 << false << variable << 2 << input << 2;
    // A moved bar counts only while its radio button is checked, so 9 and 11 are dropped even with
    // 更新.
    QTest::newRow("bars moved, radios left, 更新")
        << QStringList{} << 9 << 11 << true << variable << 2 << model << 2;
}

void OptionsCommandTest::choicesTakeEffect() {
    QFETCH(QStringList, clicks);
    QFETCH(int, lengthBar);
    QFETCH(int, maxLengthBar);
    QFETCH(bool, update);
    QFETCH(LengthMode, lengthMode);
    QFETCH(int, fixedLength);
    QFETCH(MaxLengthSource, source);
    QFETCH(int, customMaxLength);
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", "options_katakana_words.txt");
    h.platform.NextDialogAs<TFormOption>([&](TFormOption& dialog) {
        FormOptionControls c(dialog);
        // Clicked in list order, so the last button of a group is the one that stays checked.
        for (const QString& name : clicks) c.ClickRadio(name);
        // 0 can stand for an untouched bar because the bars' range starts at 2.
        if (lengthBar != 0) c.TrackBarLen.setValue(lengthBar);
        if (maxLengthBar != 0) c.TrackBarMaxLen.setValue(maxLengthBar);
        return update ? PressUpdate(dialog) : CloseBox(dialog);
    });
    h.Trigger("MnuOption");

    QCOMPARE(h.form.options().lengthMode, lengthMode);
    QCOMPARE(h.form.options().fixedLength, fixedLength);
    QCOMPARE(h.form.options().maxLengthSource, source);
    QCOMPARE(h.form.options().customMaxLength, customMaxLength);
    // Only a fixed length gives a single size to expect of every name.
    if (lengthMode == LengthMode::Fixed) {
        h.Trigger("MnuCreateRun");
        // The count also keeps the loop below from passing on an empty list.
        QCOMPARE(h.ListCreate().Count(), 20);
        // Every letter of a generated name is one two-byte katakana.
        for (const std::string& name : h.ListCreate().Entries())
            QCOMPARE(name.size(), static_cast<std::size_t>(2 * fixedLength));
    }
    QVERIFY(h.platform.ScriptDone());
}

// Both showings end with the close box. The pointers taken in the handlers prove that the second
// showing uses the same dialog object, which is how the page and the checked buttons carry over.
void OptionsCommandTest::nextShowingKeepsPageChoicesAndResetsBars() {
    MainWindowHarness h;
    TFormOption* first = nullptr;
    h.platform.NextDialogAs<TFormOption>([&first](TFormOption& dialog) {
        first = &dialog;
        FormOptionControls c(dialog);
        c.ClickRadio("RadioMaxLenCustom");
        c.TrackBarMaxLen.setValue(12);
        c.ClickRadio("RadioFixLen");
        c.TrackBarLen.setValue(7);
        c.PageControl1.setCurrentWidget(&c.TabSheet1);
        return CloseBox(dialog);
    });
    h.Trigger("MnuOption");

    TFormOption* second = nullptr;
    h.platform.NextDialogAs<TFormOption>([&second](TFormOption& dialog) {
        second = &dialog;
        return CloseBox(dialog);
    });
    h.Trigger("MnuOption");
    QVERIFY(first != nullptr);
    QCOMPARE(second, first);
    // Reading the controls after the command has returned needs a dialog that outlives its
    // showing.
    const FormOptionControls c(*second);
    QCOMPARE(c.PageControl1.currentWidget(), &c.TabSheet1);
    QVERIFY(c.RadioFixLen.isChecked());
    QVERIFY(c.RadioMaxLenCustom.isChecked());
    // The dialog is closed by now, so isVisible() would be false for both bars; isHidden() asks
    // only whether a bar itself was hidden.
    QVERIFY(!c.TrackBarLen.isHidden() && !c.TrackBarMaxLen.isHidden());
    // The bars show the options, not where the user left them.
    QCOMPARE(c.TrackBarLen.value(), 2);
    // The close box dropped 7 and 12, so the options still hold 2, and the hint has to go back
    // together with the position.
    QCOMPARE(c.TrackBarLen.toolTip(), QString("2"));
    QCOMPARE(c.TrackBarMaxLen.value(), 2);
    // The mode was taken on closing while the position was not, which leaves a fixed length of 2.
    QCOMPARE(h.form.options().lengthMode, LengthMode::Fixed);
    QCOMPARE(h.form.options().fixedLength, 2);
}

// 「自然」 takes effect however the dialog closes, like the other radio
// choices, and the next showing shows it. (That a Run then composes in that
// style is checked against kanaforge-cli with the condition runs.)
void OptionsCommandTest::styleChoiceTakesEffect() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", "options_katakana_words.txt");
    h.platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
        FormOptionControls(dialog).RadioStyleNatural.click();
        return CloseBox(dialog);
    });
    h.Trigger("MnuOption");
    QCOMPARE(h.form.options().composeStyle, ComposeStyle::Natural);

    // Carried out in a flag because QVERIFY leaves with a plain return, which does not fit in a
    // handler that returns the dialog's result.
    bool naturalShown = false;
    h.platform.NextDialogAs<TFormOption>([&naturalShown](TFormOption& dialog) {
        FormOptionControls c(dialog);
        // Read before the click on the other button, which would uncheck this one.
        naturalShown = c.RadioStyleNatural.isChecked();
        c.RadioStyleStandard.click();
        return PressUpdate(dialog);
    });
    h.Trigger("MnuOption");
    QVERIFY(naturalShown);
    QCOMPARE(h.form.options().composeStyle, ComposeStyle::Standard);
    QVERIFY(h.platform.ScriptDone());
}

QTEST_MAIN(OptionsCommandTest)
#include "options_command_test.moc"
