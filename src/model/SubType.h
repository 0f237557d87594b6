// Built-in tables of the name model: the letter alphabet, letter classes,
// follow-compatibility rows, letter sets and the two mark bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kanaforge {

inline constexpr int AlphabetSize = 56;
inline constexpr int ClassCount = 6;
inline constexpr unsigned char VoicedMark = 0xDE;      // ﾞ
inline constexpr unsigned char SemiVoicedMark = 0xDF;  // ﾟ
inline constexpr unsigned char LongVowelLetter = 0xB0; // ｰ

// The 56 letters 0xA6..0xDD in code order (Shift-JIS bytes).
extern const std::string_view KanaAlphabet;
// Digit i is the class of letter i: 0 a, 1 i, 2 u, 3 e, 4 o, 5 n, 6 ｯ, 7 ｰ.
extern const std::string_view LetterClassDigits;
// Row p, digit q: 1 when letter q may follow letter p.
extern const std::array<std::string_view, AlphabetSize> CompatibilityRows;

// A set of bytes over the half-width block 0xA0..0xDF: bit n is byte 0xA0+n.
struct ByteSet {
    std::uint64_t bits = 0;
    constexpr bool Contains(unsigned char b) const {
        return b >= 0xA0 && b <= 0xDF && ((bits >> (b - 0xA0)) & 1u) != 0;
    }
};

extern const ByteSet LetterSet;
extern const ByteSet VoiceableSet;
extern const ByteSet SemiVoiceableSet;

// Position of ch in KanaAlphabet, or -1 when ch is not a letter.
constexpr int LetterIndex(unsigned char ch) {
    return (ch >= 0xA6 && ch <= 0xDD) ? ch - 0xA6 : -1;
}

}  // namespace kanaforge
