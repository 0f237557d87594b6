// Fuzzes the half-width/full-width conversions: they never fail on any bytes,
// stay within their size bounds, join ウ゛ as the whole converted text
// joins it, and give back their input along the round trips the conversion
// rules promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/HenkanJ.h"
#include "text/ShiftJis.h"

namespace {

using namespace kanaforge;

constexpr unsigned char VoicedMark = 0xDE;
constexpr unsigned char SemiVoicedMark = 0xDF;
constexpr unsigned char HalfWidthWo = 0xA6;  // ｦ comes back as ｵ

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsHalfWidthLetter(unsigned char b) { return b >= 0xA6 && b <= 0xDD && b != 0xB0; }

// Letters whose ﾞ the round trip keeps: ｶ..ﾄ and ﾊ..ﾎ take it, and ｳﾞ is
// joined into ヴ.
bool KeepsVoicedMark(unsigned char letter) {
    return letter == 0xB3 || (letter >= 0xB6 && letter <= 0xC4) ||
           (letter >= 0xCA && letter <= 0xCE);
}

bool KeepsSemiVoicedMark(unsigned char letter) { return letter >= 0xCA && letter <= 0xCE; }

// The one-byte text that ToHalfWidth(ToFullWidthKatakana(text)) gives back:
// no lead bytes, no ｦ, and no mark after a letter that would keep it as a
// separate full-width ゛ or ゜. A mark after anything but a letter stays a
// one-byte mark both ways.
std::string RoundTripText(std::string_view bytes) {
    std::string text;
    unsigned char letter = 0;  // the letter the next mark would join, if any
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (IsLeadByte(b) || b == HalfWidthWo) continue;
        if (letter != 0 && (b == VoicedMark || b == SemiVoicedMark)) {
            const bool kept =
                b == VoicedMark ? KeepsVoicedMark(letter) : KeepsSemiVoicedMark(letter);
            if (!kept) continue;
            letter = 0;
        } else {
            letter = IsHalfWidthLetter(b) ? b : 0;
        }
        text += static_cast<char>(b);
    }
    return text;
}

// Text of two-byte characters only: every character begins with a lead byte.
std::string FullWidthText(std::string_view bytes) {
    std::string text(bytes);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto b = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(IsLeadByte(b) ? b : 0x81 + b % 0x1F);
    }
    return text;
}

// ToFullWidthKatakana by its plain definition: the full-width text with each
// ウ゛ joined into ヴ, from the front of the whole converted text.
std::string JoinVuFromFront(const std::string& full) {
    std::string joined;
    for (std::size_t i = 0; i < full.size();) {
        const bool pair = IsLeadByte(static_cast<unsigned char>(full[i])) && i + 1 < full.size();
        if (pair && i + 3 < full.size() && full.compare(i, 4, "\x83\x45\x81\x4A") == 0) {
            joined += "\x83\x94";
            i += 4;
        } else {
            joined.append(full, i, pair ? 2 : 1);
            i += pair ? 2 : 1;
        }
    }
    return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string full = ToFullWidth(bytes);
    const std::string katakana = ToFullWidthKatakana(bytes);
    const std::string half = ToHalfWidth(bytes);
    Check(full.size() <= 2 * bytes.size());
    Check(katakana.size() <= full.size());
    Check(katakana == JoinVuFromFront(full));
    Check(half.size() <= bytes.size());
    Check(ToHalfWidth(half) == half);

    const std::string oneByte = RoundTripText(bytes);
    Check(ToHalfWidth(ToFullWidthKatakana(oneByte)) == oneByte);
    Check(ToHalfWidth(oneByte) == oneByte);

    const std::string twoByte = FullWidthText(bytes);
    Check(ToFullWidth(twoByte) == twoByte);
    return 0;
}
