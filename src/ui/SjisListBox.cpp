#include "ui/SjisListBox.h"

#include <QMouseEvent>
#include <algorithm>

#include "text/WordList.h"
#include "ui/DisplayText.h"
#include "ui/ListItemDelegate.h"

namespace kanaforge {

SjisListBox::SjisListBox(bool sorted, QWidget* parent) : QListWidget(parent), sorted_(sorted) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

QListWidgetItem* SjisListBox::MakeItem(std::string_view bytes) const {
    auto* item = new QListWidgetItem(SjisToDisplay(bytes));
    item->setData(Qt::UserRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return item;
}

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
    if (sorted_) std::stable_sort(ordered.begin(), ordered.end(), WordLess{});
    clear();
    for (const std::string& entry : ordered) addItem(MakeItem(entry));
}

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

void SjisListBox::DeleteRow(int row) { delete takeItem(row); }

int SjisListBox::ItemIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void SjisListBox::SetItemIndex(int row) {
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

void SjisListBox::RepaintNow() {
    // Layout of newly added items is deferred; settle it before painting.
    doItemsLayout();
    viewport()->repaint();
}

void SjisListBox::SetItemHeight(int pixels) {
    setItemDelegate(new FixedHeightItemDelegate(pixels, this));
}

void SjisListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton &&
        viewport()->rect().contains(event->position().toPoint()))
        emit Click();
}

void SjisListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DblClick();
}

}  // namespace kanaforge
