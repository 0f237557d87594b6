// The extraction-list commands: extract mode, delete mode, editing an entry
// and erasing the lists, driven by mouse clicks on the real lists.
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "support/ListFixtures.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

using Entries = std::vector<std::string>;

// Builds the whole caption, so a comparison covers the fixed text as well as the number: Label(1)
// is 抽出リスト（全1件）.
QString Label(int count) { return QString("抽出リスト（全%1件）").arg(count); }

// A click below the last entry, where there is none.
void ClickBelowEntries(SjisListBox& list) {
    // The point is in viewport coordinates, 3 pixels above the bottom edge. It misses the entries
    // only while the list is too short to fill the viewport; a longer list would have an entry
    // there.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(5, list.viewport()->height() - 3));
}

// The mouse is over the viewport of a scrolling list and not over the list widget itself, so the
// mode's cursor is read from the viewport.
Qt::CursorShape CursorOver(const SjisListBox& list) { return list.viewport()->cursor().shape(); }

}  // namespace

// Qt Test calls the private slots in the order declared, and edit once for each row of edit_data.
// Each test builds its own ListsHarness, so no mode, selection or entry carries over to the next
// one.
class ListCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void extractModeCopiesClickedNames();
    void extractModeStaysOnWhileDisabled();
    void deleteModeRemovesClickedEntries();
    void clickSelectsAndEnablesEdit();
    void eraseEmptiesEachList();
    void edit_data();
    void edit();
    void editNeedsASelectedEntry();
};

void ListCommandsTest::extractModeCopiesClickedNames() {
    // The empty list is passed explicitly, because a harness made without one starts with アリス, カナ
    // and ボブ and the counts below begin at 0.
    ListsHarness h(QStringList{});
    ClickRow(h.ListCreate(), 3);
    QCOMPARE(h.ListSelect().Count(), 0);  // mode off: a click only selects

    // The button and the menu entry are two switches for one mode. It goes on here by the button
    // and off below by the menu entry, and each time the other one is checked for having followed.
    h.Button("BtnSelect").click();
    QVERIFY(h.Action("MnuSelect").isChecked());
    QCOMPARE(CursorOver(h.ListCreate()), Qt::PointingHandCursor);
    const std::string name = h.ListCreate().Bytes(3);
    ClickRow(h.ListCreate(), 3);
    ClickRow(h.ListCreate(), 3);  // already held: selected, not added
    QCOMPARE(h.ListSelect().Entries(), Entries{name});
    QCOMPARE(h.ListSelect().ItemIndex(), 0);
    QCOMPARE(h.ListSelectLabel(), Label(1));
    QVERIFY(h.Enabled("MnuSSaveSelect") && h.Enabled("BtnDelete"));

    // The mode is still on here, so the unchanged count shows that the click handler copes with
    // index -1, not that it ignores the click because of the mode.
    h.ListCreate().SetItemIndex(-1);  // a click that leaves no entry selected
    emit h.ListCreate().Click();
    QCOMPARE(h.ListSelect().Count(), 1);

    h.Action("MnuSelect").trigger();
    QVERIFY(!h.Button("BtnSelect").isChecked());
    QCOMPARE(CursorOver(h.ListCreate()), Qt::ArrowCursor);
    // Another row than before: the name in row 3 is held already, so clicking it would add nothing
    // in either mode.
    ClickRow(h.ListCreate(), 5);
    QCOMPARE(h.ListSelect().Count(), 1);
}

void ListCommandsTest::extractModeStaysOnWhileDisabled() {
    ListsHarness h(QStringList{});
    h.Action("MnuSelect").trigger();
    QVERIFY(h.Button("BtnSelect").isChecked());
    h.Trigger("MnuEraseCreate");
    QCOMPARE(h.ListCreate().Count(), 0);
    // Enabled and checked are separate states. With nothing left to click the commands go grey,
    // but the mode stays switched on.
    QVERIFY(!h.Enabled("BtnSelect") && !h.Enabled("MnuSelect") && !h.Enabled("MnuEraseCreate"));
    QVERIFY(h.Button("BtnSelect").isChecked() && h.Action("MnuSelect").isChecked());

    h.Trigger("MnuCreateRun");
    QVERIFY(h.Enabled("BtnSelect") && h.Button("BtnSelect").isChecked());
    // No switch is touched after the new run, so this entry can come only from the mode that
    // stayed on.
    ClickRow(h.ListCreate(), 0);
    QCOMPARE(h.ListSelect().Count(), 1);
}

void ListCommandsTest::deleteModeRemovesClickedEntries() {
    ListsHarness h({"アリス", "ボブ"});
    h.Button("BtnDelete").click();
    QVERIFY(h.Action("MnuDelete").isChecked());
    QCOMPARE(CursorOver(h.ListSelect()), Qt::PointingHandCursor);

    ClickRow(h.ListSelect(), 0);
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"ボブ"}));
    // ボブ slides into row 0 but is not selected in place of アリス, which is why the edit command is
    // disabled next.
    QCOMPARE(h.ListSelect().ItemIndex(), -1);
    QVERIFY(!h.Enabled("MnuSelectEdit"));
    QCOMPARE(h.ListSelectLabel(), Label(1));

    ClickBelowEntries(h.ListSelect());
    QCOMPARE(h.ListSelect().Count(), 1);

    ClickRow(h.ListSelect(), 0);
    QCOMPARE(h.ListSelect().Count(), 0);
    QVERIFY(!h.Enabled("BtnDelete") && !h.Enabled("MnuDelete"));
    QVERIFY(h.Button("BtnDelete").isChecked() && h.Action("MnuDelete").isChecked());

    // Both modes can be on together. Extracting one name refills the empty list, and delete mode
    // is enabled again, still on, without another click on its button.
    h.Action("MnuSelect").trigger();
    ClickRow(h.ListCreate(), 0);
    QVERIFY(h.Enabled("BtnDelete") && h.Button("BtnDelete").isChecked());
    h.Action("MnuDelete").trigger();
    QVERIFY(!h.Button("BtnDelete").isChecked() && !h.Action("MnuDelete").isChecked());
    QCOMPARE(CursorOver(h.ListSelect()), Qt::ArrowCursor);
    // With delete mode off the same click selects: the count stays 1 and editing becomes possible.
    ClickRow(h.ListSelect(), 0);
    QCOMPARE(h.ListSelect().Count(), 1);
    QVERIFY(h.Enabled("MnuSelectEdit"));
}

void ListCommandsTest::clickSelectsAndEnablesEdit() {
    ListsHarness h({"アリス", "ボブ"});
    QVERIFY(!h.Enabled("MnuSelectEdit"));
    ClickRow(h.ListSelect(), 1);
    QCOMPARE(h.ListSelect().Count(), 2);
    QVERIFY(h.Enabled("MnuSelectEdit"));
    ClickBelowEntries(h.ListSelect());
    QVERIFY(!h.Enabled("MnuSelectEdit"));
}

void ListCommandsTest::eraseEmptiesEachList() {
    ListsHarness h(QStringList{});
    const QString kept = DataFile("sel_duplicate_line.sel");
    h.platform.NextFileName(kept);
    h.Trigger("MnuOpenSelect");
    h.Trigger("MnuEraseSelect");
    QCOMPARE(h.ListSelect().Count(), 0);
    QCOMPARE(h.ListCreate().Count(), 20);
    QCOMPARE(h.ListSelectLabel(), Label(0));
    // Erasing empties the list but keeps the name of the opened file. That name alone keeps
    // MnuSaveSelect enabled, while MnuEraseSelect needs entries.
    QCOMPARE(h.form.selectFileName(), kept);
    QVERIFY(h.Enabled("MnuSaveSelect") && !h.Enabled("MnuEraseSelect"));

    h.Trigger("MnuEraseCreate");
    QCOMPARE(h.ListCreate().Count(), 0);
    QVERIFY(h.platform.questions.empty());
}

// Each row edits the entry "ケン" of カタナ, ケン, ツルギ with the texts
// typed one after the other ("<cancel>" cancels the input box).
void ListCommandsTest::edit_data() {
    // Here rejected counts the typed texts that bring up a message, after is the list in its
    // sorted order, and selected is the entry the selection ends on.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("rejected");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("selected");
    QTest::newRow("katakana") << QStringList{"ヴァン"} << 0
                              << QStringList{"カタナ", "ツルギ", "ヴァン"} << "ヴァン";
    // Seven texts are typed and six rejected; only the last, ケーン, is accepted and takes the place
    // of ケン.
    QTest::newRow("not katakana, each shown again")
        << QStringList{"ｹﾝ", "けん", "剣", "Ken", "ケン ", "☃ケン", "ケーン"} << 6
        << QStringList{"カタナ", "ケーン", "ツルギ"} << "ケーン";
    // In Shift-JIS ー comes before the katakana letters, so the edited entry moves from the middle
    // to the top.
    QTest::newRow("ー alone") << QStringList{"ー"} << 0 << QStringList{"ー", "カタナ", "ツルギ"}
                              << "ー";
    QTest::newRow("marks") << QStringList{"カ゛゜"} << 0
                           << QStringList{"カ゛゜", "カタナ", "ツルギ"} << "カ゛゜";
    // An empty text is a valid entry and differs from cancelling: ケン is replaced and the list
    // still has three entries.
    QTest::newRow("empty") << QStringList{""} << 0 << QStringList{"", "カタナ", "ツルギ"} << "";
    // The edited entry merges with the equal one, so three entries become two and the selection
    // moves to the ツルギ already there.
    QTest::newRow("into another entry")
        << QStringList{"ツルギ"} << 0 << QStringList{"カタナ", "ツルギ"} << "ツルギ";
    QTest::newRow("cancelled") << QStringList{"<cancel>"} << 0
                               << QStringList{"カタナ", "ケン", "ツルギ"} << "ケン";
    QTest::newRow("rejected, then cancelled")
        << QStringList{"abc", "<cancel>"} << 1 << QStringList{"カタナ", "ケン", "ツルギ"} << "ケン";
}

void ListCommandsTest::edit() {
    QFETCH(QStringList, typed);
    QFETCH(int, rejected);
    QFETCH(QStringList, after);
    QFETCH(QString, selected);
    ListsHarness h({"カタナ", "ケン", "ツルギ"});
    // All answers are queued before the double click, because the input boxes take them while that
    // click is still being handled.
    for (const QString& text : typed) {
        if (text == "<cancel>")
            h.platform.NextInputCancel();
        else
            h.platform.NextInput(text);
    }
    const int row = h.ListSelect().IndexOf(Sjis("ケン"));
    QTest::mouseDClick(h.ListSelect().viewport(), Qt::LeftButton, {},
                       h.ListSelect().visualItemRect(h.ListSelect().item(row)).center());

    // Fails if a queued answer was left over, for instance when a text that should be rejected was
    // accepted and ended the editing early.
    QVERIFY(h.platform.ScriptDone());
    // The box shows the entry first, then each rejected text again.
    QStringList shown;
    for (const auto& input : h.platform.inputs) {
        QCOMPARE(input.caption, QString("抽出リストの修正"));
        QCOMPARE(input.prompt, QString("全角カタカナで入力してください"));
        shown << input.text;
    }
    // The last typed item ends the editing, accepted or cancelled, so it is never shown again. For
    // abc followed by a cancel the box shows ケン, then abc.
    QCOMPARE(shown, QStringList{"ケン"} + typed.mid(0, typed.size() - 1));
    QCOMPARE(h.platform.Messages(),
             QStringList(rejected, QString("全角カタカナで入力してください")));
    QCOMPARE(h.ListSelect().Entries(), SjisAll(after));
    QCOMPARE(Shown(h.ListSelect().Bytes(h.ListSelect().ItemIndex())), selected);
    QCOMPARE(h.ListSelectLabel(), Label(static_cast<int>(after.size())));
}

void ListCommandsTest::editNeedsASelectedEntry() {
    ListsHarness h({"カタナ"});
    // Nothing is selected and the click hits no entry, so no input box may open. The same command
    // works below once a click has selected the entry.
    QTest::mouseDClick(h.ListSelect().viewport(), Qt::LeftButton, {},
                       QPoint(5, h.ListSelect().viewport()->height() - 3));
    QVERIFY(h.platform.inputs.empty());
    ClickRow(h.ListSelect(), 0);
    h.platform.NextInput("ケン");
    h.Trigger("MnuSelectEdit");
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"ケン"}));
}

QTEST_MAIN(ListCommandsTest)
#include "list_commands_test.moc"
