// Byte classes of Shift-JIS text, shared by the conversions, the scanners and
// the check of hand-edited names. The ranges are data so that code testing
// many bytes at once (the block scanner's SIMD masks) tests the same values.
#pragma once

#include <string_view>

namespace kanaforge {

// The bytes first..last, both included.
struct ByteRange {
    unsigned char first;
    unsigned char last;
    constexpr bool Contains(unsigned char b) const { return b >= first && b <= last; }
    constexpr unsigned Width() const { return last - first + 1u; }
};

// The lead bytes: each begins a two-byte character.
inline constexpr ByteRange LowLeadBytes{0x81, 0x9F};
inline constexpr ByteRange HighLeadBytes{0xE0, 0xFC};

// The whole one-byte katakana block: signs, letters, ｰ and marks.
inline constexpr ByteRange HalfWidthKanaBytes{0xA0, 0xDF};

// ァ..ヴ are the lead byte 0x83 with a second byte 0x40..0x94.
inline constexpr unsigned char KatakanaLead = 0x83;
inline constexpr ByteRange KatakanaSecondBytes{0x40, 0x94};

// ゛ ゜ ー are the lead byte 0x81 with the second bytes 0x4A, 0x4B, 0x5B.
inline constexpr unsigned char KanaSignLead = 0x81;
inline constexpr unsigned char VoicedMarkSecond = 0x4A;      // ゛
inline constexpr unsigned char SemiVoicedMarkSecond = 0x4B;  // ゜
inline constexpr unsigned char LongVowelMarkSecond = 0x5B;   // ー

constexpr bool IsLeadByte(unsigned char b) {
    return LowLeadBytes.Contains(b) || HighLeadBytes.Contains(b);
}

constexpr bool IsHalfWidthKanaByte(unsigned char b) { return HalfWidthKanaBytes.Contains(b); }

// A two-byte character counts as katakana when it is ァ..ヴ or one of ゛ ゜ ー.
constexpr bool IsFullWidthKana(unsigned char lead, unsigned char trail) {
    if (lead == KatakanaLead) return KatakanaSecondBytes.Contains(trail);
    if (lead == KanaSignLead) {
        return trail == VoicedMarkSecond || trail == SemiVoicedMarkSecond ||
               trail == LongVowelMarkSecond;
    }
    return false;
}

// True when every character of text is a two-byte katakana by
// IsFullWidthKana. One-byte characters and a lead byte without its second
// byte fail; the empty text passes.
bool IsFullWidthKanaText(std::string_view text);

}  // namespace kanaforge
