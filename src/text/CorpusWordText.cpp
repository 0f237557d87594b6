#include "text/CorpusWordText.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "text/HenkanJ.h"
#include "text/ShiftJis.h"
#include "text/SjisCodec.h"
#include "text/Utf8Steps.h"

namespace kanaforge {
namespace {

// A character of Shift-JIS text: one byte, or a lead byte with the byte
// after it; a code below 0x100 is a one-byte character.
std::uint16_t CharacterCode(std::string_view text, std::size_t i, std::size_t& size) {
    const auto first = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(first) && i + 1 < text.size()) {
        size = 2;
        return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(text[i + 1]));
    }
    size = 1;
    return first;
}

std::string CharacterBytes(std::uint16_t code) {
    if (code < 0x100) return std::string(1, static_cast<char>(code));
    return CodeToString(code);
}

// The code point that begins at utf8[i], moving i past it; nothing when
// the bytes there are not UTF-8.
std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& i) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data()) + i;
    const detail::Utf8Step step = detail::DecodeUtf8Step(p, p + (utf8.size() - i));
    if (step.kind != detail::Utf8StepKind::Valid) return std::nullopt;
    static constexpr std::array<unsigned, 5> LeadBits{0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = p[0] & LeadBits[step.length];
    for (std::size_t k = 1; k < step.length; ++k) point = point << 6 | (p[k] & 0x3F);
    i += step.length;
    return point;
}

// The characters a corpus word may hold, taken from the conversion itself,
// and the Unicode code point of each that has one.
class CorpusCharacters {
public:
    CorpusCharacters() {
        for (unsigned lead : {0x81u, 0x83u}) {
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                if (IsFullWidthKana(static_cast<unsigned char>(lead),
                                    static_cast<unsigned char>(trail))) {
                    Allow(static_cast<std::uint16_t>(lead << 8 | trail));
                }
            }
        }
        for (unsigned b = 0xA0; b <= 0xDF; ++b) {
            const std::string converted = ToFullWidthKatakana(std::string(1, static_cast<char>(b)));
            for (std::size_t i = 0, size = 0; i < converted.size(); i += size) {
                Allow(CharacterCode(converted, i, size));
            }
        }
    }

    bool Allowed(std::uint16_t code) const { return allowed_[code]; }

    // The Shift-JIS code of a code point, or 0 when no corpus character has it.
    std::uint16_t FromCodePoint(char32_t codePoint) const {
        return codePoint < fromUnicode_.size() ? fromUnicode_[codePoint] : 0;
    }

    bool HasUnicode(std::uint16_t code) const { return hasUnicode_[code]; }

private:
    void Allow(std::uint16_t code) {
        if (allowed_[code]) return;
        allowed_[code] = true;
        const std::string bytes = CharacterBytes(code);
        const std::string utf8 = SjisToUtf8(bytes);
        // Only a character that comes back as itself has a Unicode form: the
        // codec writes U+FFFD for the others.
        const std::optional<std::string> back = Utf8ToSjis(utf8);
        if (!back || *back != bytes) return;
        hasUnicode_[code] = true;
        std::size_t end = 0;
        const char32_t point = *DecodeUtf8(utf8, end);
        if (point < fromUnicode_.size()) fromUnicode_[point] = code;
    }

private:
    std::bitset<0x10000> allowed_;
    std::bitset<0x10000> hasUnicode_;
    // Indexed by code point; every character of code page 932 lies in the
    // Basic Multilingual Plane.
    std::vector<std::uint16_t> fromUnicode_ = std::vector<std::uint16_t>(0x10000);
};

const CorpusCharacters& Characters() {
    static const CorpusCharacters characters;
    return characters;
}

}  // namespace

bool IsCorpusWord(std::string_view sjis) {
    if (sjis.size() <= 2) return false;
    const CorpusCharacters& characters = Characters();
    for (std::size_t i = 0, size = 0; i < sjis.size(); i += size) {
        const std::uint16_t code = CharacterCode(sjis, i, size);
        // A lead byte at the end stands alone, and no word holds one.
        if (size == 1 && IsLeadByte(static_cast<unsigned char>(code))) return false;
        if (!characters.Allowed(code)) return false;
    }
    return true;
}

std::optional<std::string> CorpusWordToUtf8(std::string_view sjis) {
    const CorpusCharacters& characters = Characters();
    for (std::size_t i = 0, size = 0; i < sjis.size(); i += size) {
        if (!characters.HasUnicode(CharacterCode(sjis, i, size))) return std::nullopt;
    }
    return SjisToUtf8(sjis);
}

std::optional<std::string> CorpusWordFromUtf8(std::string_view utf8) {
    const CorpusCharacters& characters = Characters();
    std::string sjis;
    sjis.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> point = DecodeUtf8(utf8, i);
        if (!point) return std::nullopt;
        const std::uint16_t code = characters.FromCodePoint(*point);
        if (code == 0) return std::nullopt;
        if (code >= 0x100) sjis += static_cast<char>(code >> 8);
        sjis += static_cast<char>(code & 0xFF);
    }
    return sjis;
}

}  // namespace kanaforge
