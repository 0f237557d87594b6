// Words a person types to steer or filter names (a start, an ending, an NG
// word): hiragana and half-width katakana are taken as the full-width
// katakana the names are made of.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanaforge {

// The full-width katakana (Shift-JIS) of one typed word (UTF-8): hiragana
// become katakana (ぁ..ゖ to ァ..ヶ), half-width katakana become full-width
// with their marks joined (ｶﾞ to ガ, ｳﾞ to ヴ). Nothing when the word is
// empty, is not UTF-8, or holds a character that is not katakana after that
// (a letter, a digit, a space, a kanji).
std::optional<std::string> KatakanaWordFromUtf8(std::string_view utf8);

// The words of a text (UTF-8) written one a line: LF or CR LF line ends,
// spaces (also full-width ones) around a word left out, blank lines skipped.
std::vector<std::string> WordLines(std::string_view utf8);

}  // namespace kanaforge
