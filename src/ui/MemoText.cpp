/*
 * Keeps one text block per line, for writing and reading alike. An empty list comes back as one
 * empty line, since a document has at least one block.
 */
#include "ui/MemoText.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace kanaforge {

void SetMemoLines(QTextEdit& memo, const QStringList& lines, int lineHeight) {
    memo.setPlainText(lines.join(u'\n'));
    QTextCursor all(memo.document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    // Merging changes just the line height and must follow setPlainText, which replaces the
    // blocks.
    all.mergeBlockFormat(format);
}

QStringList MemoLines(const QTextEdit& memo) {
    QStringList lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

}  // namespace kanaforge
