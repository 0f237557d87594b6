// The Run command: twenty names appended, the list capped at sixty with the
// oldest names pushed out, the last one selected.
#include <QTest>
#include <QToolButton>

#include "MainWindowHarness.h"
#include "text/ShiftJis.h"

using namespace kanaforge;
using namespace kanaforge::test;

// Checks how Run fills the list of generated names. Both tests first open the four-word file,
// because Run is disabled until there is a model. One then puts lines of its own into the list, so
// that the oldest can be told apart when the cap pushes them out, and runs from the menu. The
// other sets a fixed length in the form's options and runs from the button.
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
    // 50 lines and 20 new names make 70, so the ten oldest go.
    QTest::newRow("50 lines") << 50 << 60;
    QTest::newRow("60 lines") << 60 << 60;
}

void RunCommandTest::runAppendsAndCaps() {
    QFETCH(int, before);
    QFETCH(int, after);
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, "ui_input_four_katakana_words.txt", PressNo);
    std::vector<std::string> old;
    for (int n = 0; n < before; ++n) old.push_back("old" + std::to_string(n));
    h.form.ListCreate->SetEntries(old);

    h.form.MnuCreateRun->trigger();

    const std::vector<std::string> entries = h.form.ListCreate->Entries();
    QCOMPARE(static_cast<int>(entries.size()), after);
    // With 50 lines before and 60 after, kept is 40 and the first survivor is old[50 - 40 + 0],
    // "old10". With 60 before it is "old20", and with none the loop below is empty.
    const int kept = after - 20;
    // The oldest lines went; the ones kept stay in order before the new.
    for (int n = 0; n < kept; ++n)
        QCOMPARE(entries[static_cast<std::size_t>(n)],
                 old[static_cast<std::size_t>(before - kept + n)]);
    for (int n = kept; n < after; ++n) {
        const std::string& name = entries[static_cast<std::size_t>(n)];
        // A full-width kana takes two bytes in Shift-JIS, so 4 bytes means at least two letters.
        QVERIFY2(name.size() >= 4 && IsFullWidthKanaText(name), qPrintable(DecodeSjis(name)));
    }
    QCOMPARE(h.form.ListCreate->ItemIndex(), after - 1);
    QVERIFY(h.form.BtnSelect->isEnabled() && h.form.MnuEraseCreate->isEnabled());
    QVERIFY(h.platform.messages.empty());
}

void RunCommandTest::fixedLengthNames() {
    MainWindowHarness h;
    h.OpenInput(h.form.MnuOpenFile, "ui_input_four_katakana_words.txt", PressNo);
    h.form.Options.lengthMode = LengthMode::Fixed;
    h.form.Options.fixedLength = 5;
    h.form.BtnRun->click();
    QCOMPARE(h.form.ListCreate->Count(), 20);
    // Five letters of two bytes each.
    for (const std::string& name : h.form.ListCreate->Entries())
        QCOMPARE(name.size(), std::size_t{10});
}

QTEST_MAIN(RunCommandTest)
#include "RunCommandTest.moc"
