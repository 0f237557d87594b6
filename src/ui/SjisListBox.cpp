/*
 * Keeps the raw bytes of each entry beside its decoded text in a QListWidget. MakeItem stores
 * both; sorting, searching and Entries go through Bytes, while the decoded text serves display and
 * copying. The mouse and key handlers bring the selection up to date first and then emit Click,
 * DblClick or KeyPressed, so a slot can read ItemIndex.
 */
#include "ui/SjisListBox.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "text/WordList.h"
#include "ui/DisplayText.h"
#include "ui/ListItemDelegate.h"

namespace kanaforge {

SjisListBox::SjisListBox(bool sorted, QWidget* parent) : QListWidget(parent), sorted_(sorted) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // A name too long for the width is shown whole by a scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* copy = new QAction(QStringLiteral("コピー"), this);
    copy->setObjectName(QStringLiteral("Copy"));
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C acts only while this list has the focus. With a window-wide context, two such lists
    // in one window would make the shortcut ambiguous.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &SjisListBox::CopyRequested);
    addAction(copy);
    // Builds the context menu from the widget's own actions, so the menu entry and Ctrl+C are the
    // same QAction.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QListWidgetItem* SjisListBox::MakeItem(std::string_view bytes) const {
    auto* item = new QListWidgetItem(SjisToDisplay(bytes));
    item->setToolTip(item->text());
    // The length is passed explicitly and the bytes are copied, so the caller's view may end after
    // this call.
    item->setData(Qt::UserRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return item;
}

// row must lie in 0..count()-1: item() returns null for any other row, and it is dereferenced
// here.
std::string SjisListBox::Bytes(int row) const {
    const QByteArray bytes = item(row)->data(Qt::UserRole).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::vector<std::string> SjisListBox::Entries() const {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count()));
    for (int row = 0; row < count(); ++row) entries.push_back(Bytes(row));
    return entries;
}

void SjisListBox::SetEntries(const std::vector<std::string>& entries) {
    std::vector<std::string> ordered = entries;
    // The stable sort leaves entries that compare equal in the order the caller gave them.
    if (sorted_) std::stable_sort(ordered.begin(), ordered.end(), WordLess{});
    clear();
    for (const std::string& entry : ordered) addItem(MakeItem(entry));
}

// Walks up from the end past every greater entry, so a new entry lands after its equals. In A, C,
// C a new C gets row 3 and a B gets row 1. This relies on the rows being in order already.
int SjisListBox::AddSorted(std::string_view bytes) {
    int row = count();
    while (row > 0 && CompareWords(Bytes(row - 1), bytes) > 0) --row;
    insertItem(row, MakeItem(bytes));
    return row;
}

int SjisListBox::Append(std::string_view bytes) {
    addItem(MakeItem(bytes));
    return count() - 1;
}

int SjisListBox::IndexOf(std::string_view bytes) const {
    for (int row = 0; row < count(); ++row) {
        if (CompareWords(Bytes(row), bytes) == 0) return row;
    }
    return -1;
}

// takeItem gives up ownership of the item, so it must be deleted here. For a row out of range it
// returns null, and deleting null does nothing.
void SjisListBox::DeleteRow(int row) { delete takeItem(row); }

// Reads the selection, not the current row, because Qt can have a current item while nothing is
// selected.
int SjisListBox::ItemIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void SjisListBox::SetItemIndex(int row) {
    if (row < 0 || row >= count()) {
        clearSelection();
        // clearSelection leaves the current item in place, so it is reset separately.
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

QString SjisListBox::CopyText() const {
    QStringList lines;
    const int selected = ItemIndex();
    for (int row = 0; row < count(); ++row)
        if (selected < 0 || row == selected) lines << item(row)->text();
    return lines.join(u'\n');
}

void SjisListBox::RepaintNow() {
    // Layout of newly added items is deferred; settle it before painting.
    doItemsLayout();
    viewport()->repaint();
}

void SjisListBox::SetItemHeight(int pixels) {
    // A view does not own its delegate; the list as parent deletes it.
    setItemDelegate(new FixedHeightItemDelegate(pixels, this));
}

void SjisListBox::SetItemToolTip(int row, const QString& text) { item(row)->setToolTip(text); }

void SjisListBox::SetAnnotation(Annotation annotation) {
    annotation_ = std::move(annotation);
    // The items' widths change with their text.
    doItemsLayout();
    viewport()->update();
}

QString SjisListBox::AnnotationOf(int row) const {
    return annotation_ ? annotation_(Bytes(row)) : QString();
}

void SjisListBox::mousePressEvent(QMouseEvent* event) {
    // A double click whose release went elsewhere (to the editor it
    // opened) ends here.
    endingDoubleClick_ = false;
    QListWidget::mousePressEvent(event);
}

void SjisListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // A click in delete mode would otherwise remove a second entry: the one
    // that slid under the mouse after the first click.
    if (std::exchange(endingDoubleClick_, false)) return;
    // A press in the list that is released outside it gives no Click.
    if (event->button() == Qt::LeftButton &&
        viewport()->rect().contains(event->position().toPoint()))
        emit Click();
}

void SjisListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Set before the signal, because a slot may open a window and run an event loop in which the
    // release arrives. A double click runs as press, release (Click), double click (DblClick),
    // release, and the flag silences that last release.
    endingDoubleClick_ = true;
    emit DblClick();
}

void SjisListBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Delete:
        case Qt::Key_F2:
            // Enter on the number pad carries KeypadModifier, so that one is let through; with
            // Shift, Ctrl or Alt the key goes to the base class.
            if (event->modifiers() & ~Qt::KeypadModifier) break;
            // The current row may be unselected, for instance after clearSelection. Selecting it
            // first lets the slot find through ItemIndex the entry the key was meant for.
            if (currentRow() >= 0 && ItemIndex() != currentRow()) SetItemIndex(currentRow());
            emit KeyPressed(event->key());
            event->accept();
            return;
        default:
            break;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace kanaforge
