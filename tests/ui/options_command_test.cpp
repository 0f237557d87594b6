// The options command of the main window: what the dialog is filled with,
// which of its choices take effect for each way of closing it, and what the
// Run command then generates.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowHarness.h"
#include "generate/NameComposer.h"
#include "ui/FmOption.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

TFormOption& Options(QDialog& dialog) { return static_cast<TFormOption&>(dialog); }

int PressUpdate(QDialog& dialog) {
    Options(dialog).BtnOk->click();
    return dialog.result();
}

void ClickRadio(TFormOption& form, const QString& name) {
    QRadioButton* radio = form.findChild<QRadioButton*>(name);
    QVERIFY2(radio, qPrintable(name));
    form.PageControl1->setCurrentWidget(radio->parentWidget());
    radio->click();
}

}  // namespace

class OptionsCommandTest : public QObject {
    Q_OBJECT
private slots:
    void dialogShowsTheModelsLengths();
    void choicesTakeEffect_data();
    void choicesTakeEffect();
    void nextShowingKeepsPageChoicesAndResetsBars();
    void styleChoiceReachesTheRunCommand();
};

void OptionsCommandTest::dialogShowsTheModelsLengths() {
    MainWindowHarness h;
    QStringList shown;
    auto readLabels = [&shown](QDialog& dialog) {
        shown << Options(dialog).LblMaxLen->text() << Options(dialog).LblMaxLen2->text();
        return PressUpdate(dialog);
    };
    h.platform.NextDialog(readLabels);
    h.form.MnuOption->trigger();
    h.OpenInput(h.form.MnuOpenFile, "options_katakana_words.txt");
    h.platform.NextDialog(readLabels);
    h.form.MnuOption->trigger();

    QCOMPARE(shown.mid(0, 2), (QStringList{"0", "0"}));
    QCOMPARE(shown.mid(2, 2), (QStringList{QString::number(h.form.NameModel.ModelMaxLength),
                                           QString::number(h.form.NameModel.InputMaxLength)}));
    QVERIFY(h.form.NameModel.InputMaxLength > 2);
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
    QTest::newRow("固定 7, 更新") << QStringList{"RadioFixLen"} << 7 << 0 << true << fixed << 7
                                  << model << 2;
    QTest::newRow("固定 7, close box")
        << QStringList{"RadioFixLen"} << 7 << 0 << false << fixed << 2 << model << 2;
    QTest::newRow("固定 7 then 可変, 更新")
        << QStringList{"RadioFixLen", "RadioVarLen"} << 7 << 0 << true << variable << 2 << model
        << 2;
    QTest::newRow("指定値 14, 更新")
        << QStringList{"RadioMaxLenCustom"} << 0 << 14 << true << variable << 2 << custom << 14;
    QTest::newRow("指定値 14, close box")
        << QStringList{"RadioMaxLenCustom"} << 0 << 14 << false << variable << 2 << custom << 2;
    QTest::newRow("入力データ, close box")
        << QStringList{"RadioMaxLenInput"} << 0 << 0 << false << variable << 2 << input << 2;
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
    h.OpenInput(h.form.MnuOpenFile, "options_katakana_words.txt");
    h.platform.NextDialog([&](QDialog& dialog) {
        TFormOption& form = Options(dialog);
        for (const QString& name : clicks) ClickRadio(form, name);
        if (lengthBar != 0) form.TrackBarLen->setValue(lengthBar);
        if (maxLengthBar != 0) form.TrackBarMaxLen->setValue(maxLengthBar);
        return update ? PressUpdate(dialog) : CloseBox(dialog);
    });
    h.form.MnuOption->trigger();

    QCOMPARE(h.form.Options.lengthMode, lengthMode);
    QCOMPARE(h.form.Options.fixedLength, fixedLength);
    QCOMPARE(h.form.Options.maxLengthSource, source);
    QCOMPARE(h.form.Options.customMaxLength, customMaxLength);
    if (lengthMode == LengthMode::Fixed) {
        h.form.MnuCreateRun->trigger();
        QCOMPARE(h.form.ListCreate->Count(), 20);
        // Every letter of a generated name is one two-byte katakana.
        for (const std::string& name : h.form.ListCreate->Entries())
            QCOMPARE(name.size(), static_cast<std::size_t>(2 * fixedLength));
    }
    QVERIFY(h.platform.ScriptDone());
}

void OptionsCommandTest::nextShowingKeepsPageChoicesAndResetsBars() {
    MainWindowHarness h;
    h.platform.NextDialog([](QDialog& dialog) {
        TFormOption& form = Options(dialog);
        ClickRadio(form, "RadioMaxLenCustom");
        form.TrackBarMaxLen->setValue(12);
        ClickRadio(form, "RadioFixLen");
        form.TrackBarLen->setValue(7);
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        return CloseBox(dialog);
    });
    h.form.MnuOption->trigger();

    TFormOption* seen = nullptr;
    h.platform.NextDialog([&seen](QDialog& dialog) {
        seen = &Options(dialog);
        return CloseBox(dialog);
    });
    h.form.MnuOption->trigger();
    QCOMPARE(seen, h.form.FormOption);
    QCOMPARE(seen->PageControl1->currentWidget(), seen->TabSheet1);
    QVERIFY(seen->RadioFixLen->isChecked());
    QVERIFY(seen->RadioMaxLenCustom->isChecked());
    QVERIFY(!seen->TrackBarLen->isHidden() && !seen->TrackBarMaxLen->isHidden());
    // The bars show the options, not where the user left them.
    QCOMPARE(seen->TrackBarLen->value(), 2);
    QCOMPARE(seen->TrackBarLen->toolTip(), QString("2"));
    QCOMPARE(seen->TrackBarMaxLen->value(), 2);
    QCOMPARE(h.form.Options.lengthMode, LengthMode::Fixed);
    QCOMPARE(h.form.Options.fixedLength, 2);
}

// 「自然」 takes effect however the dialog closes, like the other radio
// choices, and the Run command then composes in that style from what the
// analysis learned.
void OptionsCommandTest::styleChoiceReachesTheRunCommand() {
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, "options_katakana_words.txt");
    h.platform.NextDialog([](QDialog& dialog) {
        Options(dialog).RadioStyleNatural->click();
        return CloseBox(dialog);
    });
    h.form.MnuOption->trigger();
    QCOMPARE(h.form.Options.composeStyle, ComposeStyle::Natural);

    constexpr std::uint32_t Seed = 5;
    h.form.Random = std::make_unique<MersenneRandom>(Seed);
    h.form.MnuCreateRun->trigger();
    MersenneRandom random(Seed);
    const int maxLength = RunMaxLength(h.form.Options, h.form.NameModel);
    std::vector<std::string> expected;
    for (int i = 0; i < BatchSize; ++i) {
        expected.push_back(GenerateName(h.form.NameModel, h.form.NaturalCounts, h.form.Options,
                                        maxLength, random));
    }
    QCOMPARE(h.form.ListCreate->Entries(), expected);

    bool naturalShown = false;
    h.platform.NextDialog([&naturalShown](QDialog& dialog) {
        naturalShown = Options(dialog).RadioStyleNatural->isChecked();
        Options(dialog).RadioStyleStandard->click();
        return PressUpdate(dialog);
    });
    h.form.MnuOption->trigger();
    QVERIFY(naturalShown);
    QCOMPARE(h.form.Options.composeStyle, ComposeStyle::Standard);
    QVERIFY(h.platform.ScriptDone());
}

QTEST_MAIN(OptionsCommandTest)
#include "options_command_test.moc"
