/*
 * Converts between Shift-JIS and QString with UTF-8 as the step in between.
 */
#include "ui/DisplayText.h"

#include "text/SjisCodec.h"

namespace kanaforge {

QString SjisToDisplay(std::string_view sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

std::optional<std::string> DisplayToSjis(const QString& text) {
    return Utf8ToSjis(text.toStdString());
}

}  // namespace kanaforge
