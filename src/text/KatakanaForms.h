// The Shift-JIS (code page 932) form of every katakana that the scanner
// takes into a run, by code point, filled once from ICU's encoder, so that
// the readers of other encodings convert a katakana with a table lookup
// instead of a call into ICU.
//
// All of them lie in two blocks of 128 code points: U+3080..U+30FF (ァ..ヴ,
// ゛ ゜ ー) and U+FF40..U+FFBF (the half-width forms). In UTF-8 each block
// is one lead byte (E3, EF) and two second bytes (82 83, BD BE), one for
// each half of 64.
#pragma once

#include <array>
#include <cstddef>

namespace kanaforge {

// The Shift-JIS form of a character; size 0 for a character that is no
// katakana of the scanner (or that the encoder cannot encode).
struct SjisForm {
    std::array<char, 2> bytes{};
    unsigned char size = 0;
};

struct KatakanaForms {
    static constexpr char32_t KanaBlockStart = 0x3080;
    static constexpr char32_t HalfWidthBlockStart = 0xFF40;
    static constexpr std::size_t BlockSize = 128;
    static constexpr std::size_t HalfSize = 64;

    // The forms of U+3080..U+30FF, then of U+FF40..U+FFBF.
    std::array<SjisForm, 2 * BlockSize> forms{};
    // Which characters of each block are katakana, one bit each, for a
    // byte-shuffle lookup: byte 8h + (t >> 3), bit t & 7 for the character
    // of half h whose last UTF-8 byte has t for its low six bits.
    std::array<unsigned char, 16> fullWidthBits{};
    std::array<unsigned char, 16> halfWidthBits{};

    // The form of c; nullptr outside both blocks.
    const SjisForm* Find(char32_t c) const {
        if (c - KanaBlockStart < BlockSize) return &forms[c - KanaBlockStart];
        if (c - HalfWidthBlockStart < BlockSize) return &forms[BlockSize + c - HalfWidthBlockStart];
        return nullptr;
    }
};

// The one table. Throws std::runtime_error when ICU has no Shift-JIS
// converter.
const KatakanaForms& TheKatakanaForms();

}  // namespace kanaforge
