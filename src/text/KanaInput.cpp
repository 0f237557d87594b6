/*
 * Turns typed UTF-8 words into full-width katakana in Shift-JIS and splits a text into trimmed
 * lines. A word is validated, has its hiragana shifted while still Unicode, then is converted to
 * Shift-JIS, widened and checked; a failed validation, conversion or check gives no word. The line
 * splitter does none of this and returns its lines in UTF-8.
 */
#include "text/KanaInput.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "text/HenkanJ.h"
#include "text/ShiftJis.h"
#include "text/SjisCodec.h"

namespace kanaforge {
namespace {

// Hiragana and katakana stand in the same order 0x60 code points apart.
constexpr UChar32 FirstHiragana = 0x3041;  // ぁ
constexpr UChar32 LastHiragana = 0x3096;   // ゖ
constexpr UChar32 HiraganaToKatakana = 0x60;

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i past the sequence and sets c negative when it is ill-formed, including
        // one cut off by the end.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

// Needs valid UTF-8, since ICU would replace malformed bytes with U+FFFD instead of failing. For
// example か, U+304B, plus 0x60 gives カ, U+30AB.
std::string HiraganaAsKatakana(std::string_view utf8) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    icu::UnicodeString katakana;
    for (int32_t i = 0; i < text.length();) {
        UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        if (c >= FirstHiragana && c <= LastHiragana) c += HiraganaToKatakana;
        katakana.append(c);
    }
    std::string result;
    katakana.toUTF8String(result);
    return result;
}

constexpr std::string_view FullWidthSpace = "\xE3\x80\x80";

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Takes one space off one end per pass and starts over, so mixed runs of ASCII and full-width
// spaces come off.
std::string_view Trimmed(std::string_view line) {
    for (;;) {
        if (!line.empty() && IsAsciiSpace(line.front())) {
            line.remove_prefix(1);
        } else if (line.starts_with(FullWidthSpace)) {
            line.remove_prefix(FullWidthSpace.size());
        } else if (!line.empty() && IsAsciiSpace(line.back())) {
            line.remove_suffix(1);
        } else if (line.ends_with(FullWidthSpace)) {
            line.remove_suffix(FullWidthSpace.size());
        } else {
            return line;
        }
    }
}

}  // namespace

std::optional<std::string> KatakanaWordFromUtf8(std::string_view utf8) {
    if (utf8.empty() || !IsValidUtf8(utf8)) return std::nullopt;
    const std::optional<std::string> sjis = Utf8ToSjis(HiraganaAsKatakana(utf8));
    if (!sjis) return std::nullopt;
    std::string word = ToFullWidthKatakana(ToFullWidth(*sjis));
    if (!IsFullWidthKanaText(word)) return std::nullopt;
    return word;
}

std::vector<std::string> WordLines(std::string_view utf8) {
    std::vector<std::string> words;
    while (!utf8.empty()) {
        const std::size_t end = utf8.find('\n');
        const std::string_view word = Trimmed(utf8.substr(0, end));
        if (!word.empty()) words.emplace_back(word);
        // Without this exit, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // never end.
        if (end == std::string_view::npos) break;
        utf8.remove_prefix(end + 1);
    }
    return words;
}

}  // namespace kanaforge
