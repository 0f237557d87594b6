// Shift-JIS bytes as the windows show them, and text typed into a window
// back as Shift-JIS. Both go through the engine's one codec, so a window
// shows the same characters for the same bytes as the command line does.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace kanaforge {

// Never fails: bytes without a character show as U+FFFD.
QString SjisToDisplay(std::string_view sjis);

// Nothing when some character of text has no Shift-JIS form.
std::optional<std::string> DisplayToSjis(const QString& text);

}  // namespace kanaforge
