// Corpus words outside the program: whether bytes are a word the scanner
// could have stored, and the word as UTF-8 and back.
//
// A corpus word is a converted katakana run (ToFullWidthKatakana) of more
// than 2 bytes. Its characters are two-byte katakana (IsFullWidthKana) and
// whatever the conversion makes of a one-byte katakana byte that is no
// letter: 。 、 ・, a mark that follows no letter, ｢ ｣ and the byte 0xA0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanaforge {

// Whether sjis is a word the scanner could have stored: more than 2 bytes,
// every character one that a converted katakana run can hold.
bool IsCorpusWord(std::string_view sjis);

// The word as UTF-8, or nothing when one of its characters is not one a
// corpus word holds or has no Unicode character of its own. Of the
// characters of corpus words only two have none: the byte 0xA0, and
// 0x83 0x7F, which the scanner takes for katakana.
std::optional<std::string> CorpusWordToUtf8(std::string_view sjis);

// The Shift-JIS form of a word given as UTF-8, or nothing when the text is
// not UTF-8 or holds a character that no corpus word holds. The length is
// not checked (see IsCorpusWord).
std::optional<std::string> CorpusWordFromUtf8(std::string_view utf8);

}  // namespace kanaforge
