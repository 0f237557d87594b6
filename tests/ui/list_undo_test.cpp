// Undo and redo of every change of the extraction list, by the menu entries
// and by Ctrl+Z / Ctrl+Y, and a double click in delete mode.
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "support/ListFixtures.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

using Entries = std::vector<std::string>;

struct ChangeCase {
    const char* name;
    std::function<void(ListsHarness&)> change;
};

// The first composed name that the extraction list does not hold. Names
// are composed from a clock seed, and now and then one of them is an entry
// of the list already (カナ about once in 450 names), which a click would
// only select.
int FirstNewNameRow(ListsHarness& h) {
    const Entries held = h.ListSelect().Entries();
    for (int row = 0; row < h.ListCreate().Count(); ++row) {
        if (std::find(held.begin(), held.end(), h.ListCreate().Bytes(row)) == held.end())
            return row;
    }
    return -1;
}

const ChangeCase kChanges[] = {
    {"extract",
     [](ListsHarness& h) {
         h.Button("BtnSelect").click();
         ClickRow(h.ListCreate(), FirstNewNameRow(h));
     }},
    {"delete",
     [](ListsHarness& h) {
         h.Button("BtnDelete").click();
         ClickRow(h.ListSelect(), 1);
     }},
    {"edit",
     [](ListsHarness& h) {
         ClickRow(h.ListSelect(), 0);
         h.platform.NextInput("ワタリ");
         h.Trigger("MnuSelectEdit");
     }},
    {"edit into another entry",
     [](ListsHarness& h) {
         ClickRow(h.ListSelect(), 0);
         h.platform.NextInput("ボブ");
         h.Trigger("MnuSelectEdit");
     }},
    {"insert from the confirmation dialog",
     [](ListsHarness& h) {
         h.OpenInput("MnuAddFile", "ui_input_four_katakana_words.txt", PressYes);
     }},
    {"erase", [](ListsHarness& h) { h.Trigger("MnuEraseSelect"); }},
    {"open a selection file",
     [](ListsHarness& h) {
         h.platform.NextAnswer(true);
         h.platform.NextFileName(DataFile("sel_no_final_line_end.sel"));
         h.Trigger("MnuOpenSelect");
     }},
    {"add a selection file",
     [](ListsHarness& h) {
         h.platform.NextFileName(DataFile("sel_duplicate_line.sel"));
         h.Trigger("MnuAddSelect");
     }},
};

}  // namespace

class ListUndoTest : public QObject {
    Q_OBJECT
private slots:
    void everyChangeUndoesAndRedoes();
    void undoStepsBackThroughSeveralChanges();
    void doubleClickInDeleteModeEditsNothing();
};

void ListUndoTest::everyChangeUndoesAndRedoes() {
    for (const ChangeCase& c : kChanges) {
        ListsHarness h;
        h.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.form));
        QVERIFY(!h.Enabled("MnuUndo") && !h.Enabled("MnuRedo"));
        const Entries before = h.ListSelect().Entries();
        const QString nameBefore = h.form.selectFileName();
        c.change(h);
        QVERIFY2(h.platform.ScriptDone(), c.name);
        const Entries after = h.ListSelect().Entries();
        const QString nameAfter = h.form.selectFileName();
        QVERIFY2(after != before, c.name);
        QVERIFY2(h.Enabled("MnuUndo") && !h.Enabled("MnuRedo"), c.name);

        h.PressKeys(Qt::Key_Z);
        QVERIFY2(h.ListSelect().Entries() == before, c.name);
        QCOMPARE(h.form.selectFileName(), nameBefore);
        QCOMPARE(h.ListSelectLabel(), QString("抽出リスト（全%1件）").arg(before.size()));
        QCOMPARE(h.Enabled("MnuSaveSelect"), !nameBefore.isEmpty());
        QVERIFY2(!h.Enabled("MnuUndo") && h.Enabled("MnuRedo"), c.name);

        h.PressKeys(Qt::Key_Y);
        QVERIFY2(h.ListSelect().Entries() == after, c.name);
        QCOMPARE(h.form.selectFileName(), nameAfter);
        QCOMPARE(h.ListSelectLabel(), QString("抽出リスト（全%1件）").arg(after.size()));

        h.Trigger("MnuUndo");
        QVERIFY2(h.ListSelect().Entries() == before, c.name);
        h.Trigger("MnuRedo");
        QVERIFY2(h.ListSelect().Entries() == after, c.name);
    }
}

// 全消去 loses nothing: the list comes back, and so does each earlier step.
void ListUndoTest::undoStepsBackThroughSeveralChanges() {
    ListsHarness h;
    h.Button("BtnDelete").click();
    ClickRow(h.ListSelect(), 0);
    h.Trigger("MnuEraseSelect");
    QCOMPARE(h.ListSelect().Count(), 0);

    h.Trigger("MnuUndo");
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"カナ", "ボブ"}));
    h.Trigger("MnuUndo");
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アリス", "カナ", "ボブ"}));
    QCOMPARE(h.ListSelect().ItemIndex(), 0);  // the entry deleted, selected again

    // A new change drops what could be redone.
    ClickRow(h.ListSelect(), 2);
    h.platform.NextInput("ワタリ");
    h.Trigger("MnuSelectEdit");
    QVERIFY(!h.Enabled("MnuRedo"));
    h.Trigger("MnuUndo");
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アリス", "カナ", "ボブ"}));
}

// In delete mode a double click deletes the entry under the mouse, once,
// and edits nothing: neither the second click nor the double click reaches
// the entry that slid into its place.
void ListUndoTest::doubleClickInDeleteModeEditsNothing() {
    ListsHarness h;
    h.Button("BtnDelete").click();
    SjisListBox& list = h.ListSelect();
    DoubleClickRow(list, 0);
    QVERIFY(h.platform.inputs.empty());
    QCOMPARE(list.Entries(), SjisAll({"カナ", "ボブ"}));
    h.Trigger("MnuUndo");
    QCOMPARE(list.Entries(), SjisAll({"アリス", "カナ", "ボブ"}));

    // Outside delete mode a double click edits the entry under the mouse.
    h.Button("BtnDelete").click();
    h.platform.NextInputCancel();
    DoubleClickRow(list, 0);
    QCOMPARE(h.platform.inputs.size(), std::size_t(1));
    QCOMPARE(h.platform.inputs[0].text, QStringLiteral("アリス"));
    QCOMPARE(list.Count(), 3);
}

QTEST_MAIN(ListUndoTest)
#include "list_undo_test.moc"
