// The lists by keyboard: Enter and Space in the generated list, Delete, F2
// and Enter in the extraction list, and Ctrl+C or 「コピー」 in either.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>

#include "support/ListFixtures.h"
#include "ui/SubProc.h"

using namespace kanaforge;
using namespace kanaforge::test;

// The list tests start from the fixture's three extraction entries, アリス, カナ and ボブ, so row 1 is
// カナ. Each test has its own harness, and a change to the fixture would shift rows and counts
// throughout.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void controlsHaveAccessibleNames_data();
    void controlsHaveAccessibleNames();
    void generatedListKeys_data();
    void generatedListKeys();
    void deleteKeyRemovesAndUndoes();
    void editKeys_data();
    void editKeys();
    void copy();
};

void KeyboardTest::generatedListKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("extractMode");
    QTest::addColumn<bool>("added");
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)}) {
        // The hexadecimal key code keeps the row names distinct; Space, for example, gives "key
        // 20, extract mode".
        QTest::addRow("key %x, extract mode", key) << key << true << true;
        QTest::addRow("key %x, mode off", key) << key << false << false;
    }
}

void KeyboardTest::generatedListKeys() {
    QFETCH(int, key);
    QFETCH(bool, extractMode);
    QFETCH(bool, added);
    ListsHarness h;
    if (extractMode) h.Button("BtnSelect").click();
    // The bytes are copied before the key press, to look the name up in the other list afterwards.
    const std::string name = h.ListCreate().Bytes(2);
    h.Press(h.ListCreate(), 2, Qt::Key(key));
    QCOMPARE(h.ListSelect().IndexOf(name) >= 0, added);
    // One name joins the three entries when the mode is on; with it off the key must change
    // nothing.
    QCOMPARE(h.ListSelect().Count(), added ? 4 : 3);
}

void KeyboardTest::deleteKeyRemovesAndUndoes() {
    ListsHarness h;
    QVERIFY(QTest::qWaitForWindowActive(&h.form));  // shortcuts need the active window
    h.Press(h.ListSelect(), 1, Qt::Key_Delete);
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アリス", "ボブ"}));
    // Row 1 was カナ; once it is gone ボブ moves up into row 1 and is selected, so the second Delete
    // below needs no new selection.
    QCOMPARE(h.ListSelect().ItemIndex(), 1);  // the next entry, ready for Delete again
    QCOMPARE(h.ListSelectLabel(), QString("抽出リスト（全2件）"));
    QTest::keyClick(&h.ListSelect(), Qt::Key_Delete);
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アリス"}));
    // Each Delete is an undo step of its own, so two are needed. The entries return to their old
    // places, not to the end of the list.
    QTest::keyClick(&h.form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&h.form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アリス", "カナ", "ボブ"}));
}

void KeyboardTest::editKeys_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("F2") << int(Qt::Key_F2);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void KeyboardTest::editKeys() {
    QFETCH(int, key);
    ListsHarness h;
    h.platform.NextInput("ワタリ");
    h.Press(h.ListSelect(), 1, Qt::Key(key));
    QCOMPARE(h.platform.inputs.size(), std::size_t(1));
    // The input box has to open with the entry's present text, ready to be changed.
    QCOMPARE(h.platform.inputs[0].text, QString("カナ"));
    // The new name replaces カナ and takes its sorted place, so it moves from row 1 to the end,
    // behind ボブ.
    QCOMPARE(h.ListSelect().Entries(), SjisAll({"アリス", "ボブ", "ワタリ"}));
}

void KeyboardTest::copy() {
    ListsHarness h;
    QVERIFY(QTest::qWaitForWindowActive(&h.form));
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // An index of -1 clears the selection, which is the case where Ctrl+C takes the whole list,
    // one entry per line with no line break at the end.
    h.ListSelect().SetItemIndex(-1);
    h.ListSelect().setFocus();
    QTest::keyClick(&h.ListSelect(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard.text(), QString("アリス\nカナ\nボブ"));  // nothing selected: all

    h.ListSelect().SetItemIndex(2);
    QTest::keyClick(&h.ListSelect(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard.text(), QString("ボブ"));

    // The context menu of the generated list offers the same.
    h.ListCreate().SetItemIndex(0);
    QAction* copy = h.ListCreate().findChild<QAction*>("Copy");
    // With the ActionsContextMenu policy Qt builds the menu from the widget's own actions, so
    // being a child is not enough: the action must also have been added to the list.
    QVERIFY(copy != nullptr && h.ListCreate().actions().contains(copy));
    QCOMPARE(h.ListCreate().contextMenuPolicy(), Qt::ActionsContextMenu);
    copy->trigger();
    QCOMPARE(clipboard.text(), Shown(h.ListCreate().Bytes(0)));
}

// What a screen reader says for the controls whose look does not say it.
void KeyboardTest::controlsHaveAccessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("generated list") << "ListCreate"
                                    << "生成リスト";
    QTest::newRow("extraction list") << "ListSelect"
                                     << "抽出リスト";
    QTest::newRow("file information") << "MemoFileInfo"
                                      << "ファイル情報";
    QTest::newRow("run button") << "BtnRun"
                                << "生成実行";
    QTest::newRow("help button") << "BtnHelp"
                                 << "ヘルプ";
    QTest::newRow("exit button") << "BtnExit"
                                 << "終了";
}

void KeyboardTest::controlsHaveAccessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    MainWindowHarness h;
    // The names are set when the form is built, so the window need not be shown.
    QCOMPARE(h.Find<QWidget>(control).accessibleName(), name);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
