// Byte classes of Shift-JIS text, shared by the conversions, the scanner and
// the check of hand-edited names.
#pragma once

#include <string_view>

namespace kanaforge {

// 0x81..0x9F and 0xE0..0xFC begin a two-byte character.
constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The whole one-byte katakana block 0xA0..0xDF: signs, letters, ｰ and marks.
constexpr bool IsHalfWidthKanaByte(unsigned char b) { return b >= 0xA0 && b <= 0xDF; }

// A two-byte character counts as katakana when it is ァ..ヴ (0x8340..0x8394)
// or one of ゛ ゜ ー (0x814A, 0x814B, 0x815B).
constexpr bool IsFullWidthKana(unsigned char lead, unsigned char trail) {
    if (lead == 0x83) return trail >= 0x40 && trail <= 0x94;
    if (lead == 0x81) return trail == 0x4A || trail == 0x4B || trail == 0x5B;
    return false;
}

// True when every character of text is a two-byte katakana by
// IsFullWidthKana. One-byte characters and a lead byte without its second
// byte fail; the empty text passes.
bool IsFullWidthKanaText(std::string_view text);

}  // namespace kanaforge
