// Test helpers: tables of cases are written in readable UTF-8 and turned into
// the Shift-JIS bytes the engine works on (and back, for failure messages)
// by the engine's codec, which its own test checks against iconv.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/SjisCodec.h"

namespace kanaforge::test {

// Shift-JIS bytes of UTF-8 text; ASCII is copied as it is. Throws when a
// character has no Shift-JIS form, so a typo in a table cannot pass
// silently.
inline std::string Sjis(std::string_view utf8) {
    const std::optional<std::string> bytes = Utf8ToSjis(utf8);
    if (!bytes) throw std::invalid_argument("no Shift-JIS form: " + std::string(utf8));
    return *bytes;
}

// Readable form of Shift-JIS bytes: the decoded text and the bytes in hex.
inline std::string Show(std::string_view sjis) {
    std::string shown = SjisToUtf8(sjis) + " [";
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : sjis) {
        const auto b = static_cast<unsigned char>(c);
        shown += Hex[b >> 4];
        shown += Hex[b & 0x0F];
    }
    return shown + "]";
}

}  // namespace kanaforge::test
