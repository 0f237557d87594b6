// Lines of a read-only memo at a fixed line height. CJK fonts come with a
// line height far above their pixel size; a memo laid out for a given number
// of lines keeps them in its height this way.
#pragma once

#include <QStringList>

class QTextEdit;

namespace kanaforge {

void SetMemoLines(QTextEdit& memo, const QStringList& lines, int lineHeight);
QStringList MemoLines(const QTextEdit& memo);

}  // namespace kanaforge
