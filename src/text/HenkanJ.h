// Conversion of Shift-JIS text (code page 932) between its half-width
// (one-byte) and full-width (two-byte) forms.
//
// Every function takes any byte string, malformed Shift-JIS included, and
// never fails: bytes it has no rule for are copied unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kanaforge {

// JIS X 0208 code (row high, cell low) to its Shift-JIS code (lead byte high).
std::uint16_t JisToSjis(std::uint16_t jis);
// Shift-JIS code (lead byte high) to its JIS X 0208 code.
std::uint16_t SjisToJis(std::uint16_t sjis);

// The two bytes of a 16-bit code, high byte first.
std::string CodeToString(std::uint16_t code);
// The 16-bit code of the first two bytes of text (first byte high).
// Text shorter than two bytes gives the bytes it has, high first.
std::uint16_t StringToCode(std::string_view text);

// The Shift-JIS code of the full-width partner of a one-byte sign, or the
// byte itself when it is not one of the half-width signs.
std::uint16_t SignToFullWidth(unsigned char ch);

// Half-width katakana, ASCII letters, digits and signs to full width.
std::string ToFullWidth(std::string_view text);
// ToFullWidth, then every ウ directly followed by ゛ joined into ヴ.
std::string ToFullWidthKatakana(std::string_view text);
// ToFullWidthKatakana, calling written with the result written so far each
// time a piece of a long result is written, so that a caller can read the
// piece while it is still in the cache.
std::string ToFullWidthKatakana(std::string_view text,
                                const std::function<void(std::string_view)>& written);
// Full-width kana (katakana and hiragana), digits, letters and signs to
// their one-byte forms, with ﾞ and ﾟ as separate bytes after their letter.
std::string ToHalfWidth(std::string_view text);

}  // namespace kanaforge
