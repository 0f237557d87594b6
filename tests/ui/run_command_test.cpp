// The Run command: twenty names appended, the list capped at sixty with the
// oldest names pushed out, the last one selected.
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "support/MainWindowHarness.h"
#include "text/ShiftJis.h"
#include "ui/FmOption.h"

using namespace kanaforge;
using namespace kanaforge::test;

// Opens a word file through the harness, runs the command from the menu or the button and reads
// the generated names back from the list. One test fills the list beforehand, row by row, to check
// the cap; the other first sets a fixed name length in the option dialog. Each call builds its own
// harness, and whatever a dialog needs is queued before the command that opens it.
class RunCommandTest : public QObject {
    Q_OBJECT
private slots:
    void runAppendsAndCaps_data();
    void runAppendsAndCaps();
    void fixedLengthNames();
};

void RunCommandTest::runAppendsAndCaps_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("empty") << 0 << 20;
    // 50 + 20 makes 70, ten over the cap, so old0 to old9 go.
    QTest::newRow("50 lines") << 50 << 60;
    QTest::newRow("60 lines") << 60 << 60;
}

void RunCommandTest::runAppendsAndCaps() {
    QFETCH(int, before);
    QFETCH(int, after);
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt", PressNo);
    std::vector<std::string> old;
    for (int n = 0; n < before; ++n) old.push_back("old" + std::to_string(n));
    h.ListCreate().SetEntries(old);

    h.Trigger("MnuCreateRun");

    const std::vector<std::string> entries = h.ListCreate().Entries();
    QCOMPARE(static_cast<int>(entries.size()), after);
    // The last twenty rows are new. With 50 before and 60 after, kept is 40 and entries[0] must be
    // old[10]; with an empty list kept is 0 and the loop is skipped.
    const int kept = after - 20;
    // The oldest lines went; the ones kept stay in order before the new.
    for (int n = 0; n < kept; ++n)
        QCOMPARE(entries[static_cast<std::size_t>(n)],
                 old[static_cast<std::size_t>(before - kept + n)]);
    for (int n = kept; n < after; ++n) {
        const std::string& name = entries[static_cast<std::size_t>(n)];
        QVERIFY2(name.size() >= 4 && IsFullWidthKanaText(name), qPrintable(Shown(name)));
    }
    QCOMPARE(h.ListCreate().ItemIndex(), after - 1);
    QVERIFY(h.Enabled("BtnSelect") && h.Enabled("MnuEraseCreate"));
    QVERIFY(h.platform.messages.empty());
}

void RunCommandTest::fixedLengthNames() {
    MainWindowHarness h;
    h.OpenInput("MnuOpenFile", "ui_input_four_katakana_words.txt", PressNo);
    // Only queued here; it runs when MnuOption opens the dialog, and the click on BtnOk sets the
    // result it returns.
    h.platform.NextDialogAs<TFormOption>([](TFormOption& dialog) {
        Child<QRadioButton>(dialog, "RadioFixLen").click();
        Child<QSlider>(dialog, "TrackBarLen").setValue(5);
        Child<QPushButton>(dialog, "BtnOk").click();
        return dialog.result();
    });
    h.Trigger("MnuOption");
    h.Button("BtnRun").click();
    // Without this count the loop below would also pass on an empty list.
    QCOMPARE(h.ListCreate().Count(), 20);
    // Every letter is one two-byte katakana.
    for (const std::string& name : h.ListCreate().Entries()) QCOMPARE(name.size(), std::size_t{10});
}

QTEST_MAIN(RunCommandTest)
#include "run_command_test.moc"
