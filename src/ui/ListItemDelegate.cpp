#include "ui/ListItemDelegate.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/SjisListBox.h"

namespace kanaforge {

namespace {

const QString kAnnotationGap = QStringLiteral("　");

QString AnnotationOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* list = qobject_cast<const SjisListBox*>(option.widget);
    return list != nullptr ? list->AnnotationOf(index.row()) : QString();
}

// Two thirds of the way from the background to the text colour.
QColor Dimmed(const QColor& text, const QColor& background) {
    auto mix = [](int t, int b) { return (2 * t + b) / 3; };
    return QColor(mix(text.red(), background.red()), mix(text.green(), background.green()),
                  mix(text.blue(), background.blue()));
}

// The baseline that centres the ink of katakana without marks in row, a
// spare pixel going above. The marks (゛, ゜) of a font as tall as the row
// reach above the row and lose at most their top line; a baseline low
// enough for them would cut the bottom line of every letter instead.
int Baseline(const QFont& font, const QRect& row) {
    const QRect ink = QFontMetrics(font).tightBoundingRect(QStringLiteral("アメリカエニュ"));
    return row.top() + (row.height() - ink.height() + 1) / 2 - ink.top();
}

}  // namespace

FixedHeightItemDelegate::FixedHeightItemDelegate(int height, QObject* parent)
    : QStyledItemDelegate(parent), height_(height) {}

QSize FixedHeightItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    int width = QStyledItemDelegate::sizeHint(option, index).width();
    const QString annotation = AnnotationOf(option, index);
    if (!annotation.isEmpty()) {
        width += option.fontMetrics.horizontalAdvance(kAnnotationGap + annotation);
    }
    return QSize(width, height_);
}

void FixedHeightItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& colours = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? colours.highlight() : colours.base());
    painter->setPen(selected ? colours.highlightedText().color() : colours.text().color());
    painter->setFont(option.font);
    const int baseline = Baseline(option.font, option.rect);
    painter->setClipRect(option.rect);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QPoint start(option.rect.left() + 2, baseline);
    painter->drawText(start, text);
    const QString annotation = AnnotationOf(option, index);
    if (!annotation.isEmpty()) {
        const int x = start.x() + painter->fontMetrics().horizontalAdvance(text + kAnnotationGap);
        if (!selected) painter->setPen(Dimmed(colours.text().color(), colours.base().color()));
        painter->drawText(QPoint(x, baseline), annotation);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(colours.text().color(), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

}  // namespace kanaforge
