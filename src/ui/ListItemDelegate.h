// How the entries of the program's list boxes are painted: every item one
// fixed height, the text placed by the font's em box. CJK fonts report a
// line height far above their pixel size, while their glyphs fill the em box
// (0.88 of it above the baseline), so the em box is what must fit.
// An annotation of the list box (SjisListBox::AnnotationOf) follows the
// entry after a full-width space, dimmed.
#pragma once

#include <QStyledItemDelegate>

namespace kanaforge {

class FixedHeightItemDelegate final : public QStyledItemDelegate {
public:
    FixedHeightItemDelegate(int height, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int height_;
};

}  // namespace kanaforge
