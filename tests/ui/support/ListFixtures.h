// What the tests of the lists and of the selection files share: a shown
// window with names generated and an extraction list, clicks on entries,
// and the steps and bytes of a selection file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include "support/MainWindowHarness.h"
#include "ui/SubProc.h"

namespace kanaforge::test {

// The extraction list holds texts, with its commands and count to match.
inline void SetSelectList(MainWindowHarness& h, const QStringList& texts) {
    h.ListSelect().SetEntries(SjisAll(texts));
    UpdateSelectCommands(h.form);
}

// 「抽出ﾌｧｲﾙを開く..」 of path, agreeing to replace a list that has entries.
inline void OpenSelection(MainWindowHarness& h, const QString& path) {
    if (h.ListSelect().Count() > 0) h.platform.NextAnswer(true);
    h.platform.NextFileName(path);
    h.Trigger("MnuOpenSelect");
}

// The question before a save replaces an existing file.
inline const QString kOverwriteQuestion =
    QStringLiteral("同名ﾌｧｲﾙが存在します。上書きしてよろしいですか？");

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// texts in Shift-JIS, each ended by CR LF: a selection file's bytes.
inline QByteArray CrLfLines(const QStringList& texts) {
    QByteArray bytes;
    for (const std::string& entry : SjisAll(texts))
        bytes += QByteArray::fromStdString(entry) + "\r\n";
    return bytes;
}

inline void ClickRow(SjisListBox& list, int row) {
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

// The events of a double click on the entry at row, as the window system
// sends them: press, release, press, double click, release.
inline void DoubleClickRow(SjisListBox& list, int row) {
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
}

// A shown, active main window with names generated and the given
// extraction list.
struct ListsHarness : MainWindowHarness {
    explicit ListsHarness(const QStringList& selected = {"アリス", "カナ", "ボブ"}) {
        form.show();
        OpenInput("MnuOpenFile", "options_katakana_words.txt");
        Trigger("MnuCreateRun");
        SetSelectList(*this, selected);
        form.activateWindow();
    }
    // key on the entry at row of list, which has the focus.
    void Press(SjisListBox& list, int row, Qt::Key key,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        list.setFocus();
        list.setCurrentRow(row, QItemSelectionModel::NoUpdate);
        QTest::keyClick(&list, key, modifiers);
    }
    // Ctrl+key on the window.
    void PressKeys(Qt::Key key) { QTest::keyClick(&form, key, Qt::ControlModifier); }
};

}  // namespace kanaforge::test
