#include "ui/SjisListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <algorithm>

#include "text/WordList.h"

namespace kanaforge {

QString DecodeSjis(std::string_view bytes) {
    QStringDecoder decoder("Shift_JIS");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

namespace {

// Draws items of one fixed height. CJK fonts report a line height far above
// their pixel size; the glyphs themselves fill the em box (0.88 of it above
// the baseline), so the em box is what must fit into the item.
class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& colours = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? colours.highlight() : colours.base());
        painter->setPen(selected ? colours.highlightedText().color() : colours.text().color());
        painter->setFont(option.font);
        const int em = option.font.pixelSize() > 0 ? option.font.pixelSize() : height_;
        const int baseline = option.rect.top() + (option.rect.height() - em) / 2 + em * 88 / 100;
        painter->setClipRect(option.rect);
        painter->drawText(QPoint(option.rect.left() + 2, baseline),
                          index.data(Qt::DisplayRole).toString());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(colours.text().color(), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    int height_;
};

}  // namespace

SjisListBox::SjisListBox(bool sorted, QWidget* parent) : QListWidget(parent), sorted_(sorted) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

QListWidgetItem* SjisListBox::MakeItem(std::string_view bytes) const {
    auto* item = new QListWidgetItem(DecodeSjis(bytes));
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
    setItemDelegate(new FixedHeightDelegate(pixels, this));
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

ListUpdate::ListUpdate(QListWidget& list) : list_(list), wasEnabled_(list.updatesEnabled()) {
    list_.setUpdatesEnabled(false);
}

ListUpdate::~ListUpdate() { list_.setUpdatesEnabled(wasEnabled_); }

void MergeIntoList(const std::vector<std::string>& source, SjisListBox& target) {
    const std::vector<std::string> held = target.Entries();
    WordList merged;
    bool heldTaken = false;
    try {
        for (const std::string& entry : held) merged.Add(entry);
        heldTaken = true;
        target.clear();
        for (const std::string& entry : source) merged.Add(entry);
    } catch (...) {
        // The target gets back its own entries with those merged before the
        // failure; it never loses entries it held.
        merged.Sort();
        target.SetEntries(heldTaken ? merged.Words() : held);
        throw;
    }
    merged.Sort();
    target.SetEntries(merged.Words());
}

void MergeIntoList(const SjisListBox& source, SjisListBox& target) {
    MergeIntoList(source.Entries(), target);
}

}  // namespace kanaforge
