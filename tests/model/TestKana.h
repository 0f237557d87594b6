// Writing Shift-JIS half-width katakana in tests as readable UTF-8 literals.
#pragma once

#include <string>
#include <string_view>

namespace kanaforge::test {

// The Shift-JIS bytes of a UTF-8 string of ASCII and half-width katakana
// (U+FF61..U+FF9F, which are the bytes 0xA1..0xDF).
inline std::string Hw(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out += static_cast<char>(b0);
            ++i;
            continue;
        }
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
        const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        out += static_cast<char>(code - 0xFF61 + 0xA1);
        i += 3;
    }
    return out;
}

// The byte of one half-width katakana given in UTF-8.
inline unsigned char HwByte(std::string_view utf8) {
    return static_cast<unsigned char>(Hw(utf8).at(0));
}

// The letter index of one half-width katakana given in UTF-8.
inline int Idx(std::string_view utf8) { return HwByte(utf8) - 0xA6; }

}  // namespace kanaforge::test
