// The keys of the two lists: in the generated list Enter or Space does what
// a click does; in the extraction list Delete removes the entry and F2 or
// Enter edits it. Ctrl+C copies names from either list.
#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>
#include <algorithm>

#include "ui/FmMain.h"
#include "ui/SjisListBox.h"
#include "ui/SubProc.h"

namespace kanaforge {

void TFormMain::ListCreateKeyPress(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) ListCreateClick();
}

void TFormMain::ListSelectKeyPress(int key) {
    if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
        ListSelectDblClick();
        return;
    }
    const int row = ListSelect->ItemIndex();
    if (key != Qt::Key_Delete || row < 0) return;
    // The next entry takes the place of the removed one, so that Delete
    // can be pressed again.
    RecordListChange(QStringLiteral("削除"), [&] {
        ListSelect->DeleteRow(row);
        ListSelect->SetItemIndex(std::min(row, ListSelect->Count() - 1));
    });
    UpdateSelectCommands(*this);
}

void TFormMain::CopyNames(const SjisListBox& list) {
    if (list.Count() == 0) return;
    QGuiApplication::clipboard()->setText(list.CopyText());
}

}  // namespace kanaforge
