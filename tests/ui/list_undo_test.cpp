// Undo and redo of every change of the extraction list, by the menu entries
// and by Ctrl+Z / Ctrl+Y, and a double click in delete mode.
#include <QTest>
#include <QToolButton>
#include <functional>

#include "support/MainWindowHarness.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

namespace {

using Entries = std::vector<std::string>;

void ClickRow(SjisListBox& list, int row) {
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

// A shown main window with names generated and the extraction list
// アリス, カナ, ボブ.
struct ListsHarness : MainWindowHarness {
    ListsHarness() {
        form.show();
        OpenInput("MnuOpenFile", "options_katakana_words.txt");
        Trigger("MnuCreateRun");
        ListSelect().SetEntries(SjisAll({"アリス", "カナ", "ボブ"}));
        UpdateSelectCommands(form);
    }
    void PressKeys(Qt::Key key) { QTest::keyClick(&form, key, Qt::ControlModifier); }
};

struct ChangeCase {
    const char* name;
    std::function<void(ListsHarness&)> change;
};

const ChangeCase kChanges[] = {
    {"extract",
     [](ListsHarness& h) {
         h.Button("BtnSelect").click();
         ClickRow(h.ListCreate(), 0);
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

void ListUndoTest::doubleClickInDeleteModeEditsNothing() {
    ListsHarness h;
    h.Button("BtnDelete").click();
    SjisListBox& list = h.ListSelect();
    // The first click of the double click, then the second.
    const QPoint firstRow = list.visualItemRect(list.item(0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, firstRow);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, firstRow);
    QVERIFY(h.platform.inputs.empty());
    QVERIFY(list.Count() < 3);

    // Outside delete mode a double click edits the entry under the mouse.
    h.Button("BtnDelete").click();
    h.platform.NextInputCancel();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                       list.visualItemRect(list.item(0)).center());
    QCOMPARE(h.platform.inputs.size(), std::size_t(1));
}

QTEST_MAIN(ListUndoTest)
#include "list_undo_test.moc"
