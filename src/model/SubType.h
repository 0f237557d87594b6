// Built-in tables of the name model: the letter alphabet, letter classes,
// follow-compatibility rows, letter sets and the two mark bytes.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kanaforge {

inline constexpr int AlphabetSize = 56;
inline constexpr int ClassCount = 6;
inline constexpr unsigned char VoicedMark = 0xDE;       // ﾞ
inline constexpr unsigned char SemiVoicedMark = 0xDF;   // ﾟ
inline constexpr unsigned char LongVowelLetter = 0xB0;  // ｰ
inline constexpr int LongVowelIndex = 10;               // index of ｰ
inline constexpr int SmallTsuIndex = 9;                 // index of ｯ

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

// The set of the bytes first..last (both within 0xA0..0xDF).
constexpr ByteSet MakeByteSet(unsigned char first, unsigned char last) {
    ByteSet set;
    for (int b = first; b <= last; ++b) set.bits |= std::uint64_t{1} << (b - 0xA0);
    return set;
}

// The set of the listed bytes (each within 0xA0..0xDF).
constexpr ByteSet MakeByteSet(std::initializer_list<unsigned char> bytes) {
    ByteSet set;
    for (unsigned char b : bytes) set.bits |= std::uint64_t{1} << (b - 0xA0);
    return set;
}

extern const ByteSet LetterSet;
extern const ByteSet VoiceableSet;
extern const ByteSet SemiVoiceableSet;

// Position of ch in KanaAlphabet, or -1 when ch is not a letter.
constexpr int LetterIndex(unsigned char ch) { return (ch >= 0xA6 && ch <= 0xDD) ? ch - 0xA6 : -1; }

// The letter at index 0..55 of KanaAlphabet.
constexpr unsigned char LetterAt(int index) { return static_cast<unsigned char>(0xA6 + index); }

// The classes 0..5 (a i u e o n) have rows and columns in ClassMatrix; ｯ (6)
// and ｰ (7) have none, as they carry the vowel of the letter before them.
constexpr bool IsVowelClass(int cls) { return cls >= 0 && cls < ClassCount; }

// ｱ ｲ ｳ ｴ ｵ (0xB1..0xB5): the full-size vowel letters that can stand for a
// long vowel; the small ｧ..ｫ are not among them.
constexpr bool IsVowelLetter(unsigned char ch) { return ch >= 0xB1 && ch <= 0xB5; }

}  // namespace kanaforge
