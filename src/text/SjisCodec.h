// Shift-JIS (code page 932) to and from UTF-8, for display and for output.
// The engine keeps text as Shift-JIS bytes; this is the one place where it
// meets Unicode, so the desktop program and the command line show the same
// characters for the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanaforge {

// Decodes Shift-JIS into UTF-8. Characters are split as the engine splits
// them: a lead byte takes the next byte along, whatever it is, and a lead
// byte at the end stands alone. One-byte ASCII (control codes included) is
// copied as it is; a character with no Unicode mapping becomes U+FFFD.
std::string SjisToUtf8(std::string_view sjis);

// Encodes UTF-8 into Shift-JIS; nothing when a character has no Shift-JIS
// form or the UTF-8 is malformed. ASCII is copied as it is.
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

}  // namespace kanaforge
