#include "ui/ListItemDelegate.h"

#include <QPainter>

namespace kanaforge {

FixedHeightItemDelegate::FixedHeightItemDelegate(int height, QObject* parent)
    : QStyledItemDelegate(parent), height_(height) {}

QSize FixedHeightItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
}

void FixedHeightItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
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

}  // namespace kanaforge
