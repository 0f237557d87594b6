// The display codec against glibc's iconv, an independent CP932 table:
// every one-byte and every two-byte code decodes to the same character, and
// every character that decodes cleanly encodes back to a code of it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "text/ShiftJis.h"
#include "text/SjisCodec.h"

namespace kanaforge {
namespace {

const std::string Replacement = "\xEF\xBF\xBD";

// iconv's UTF-8 for one CP932 character, or nothing when it has no mapping.
std::optional<std::string> IconvDecode(const std::string& sjis) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in = sjis;
    char out[16];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(out, sizeof out - outLeft);
}

TEST(SjisCodec, EveryCodeDecodesAsIconvDecodesIt) {
    int compared = 0;
    for (unsigned first = 0x80; first < 0x100; ++first) {
        const bool lead = IsLeadByte(static_cast<unsigned char>(first));
        for (unsigned second = lead ? 0x40 : 0; second < (lead ? 0xFDu : 1u); ++second) {
            std::string code(1, static_cast<char>(first));
            if (lead) code += static_cast<char>(second);
            const std::optional<std::string> expected = IconvDecode(code);
            const std::string decoded = SjisToUtf8(code);
            if (!expected) continue;  // the tables differ on which codes are assigned
            ++compared;
            EXPECT_EQ(decoded, *expected) << std::hex << first << ' ' << second;
            // Code page 932 holds some characters twice (NEC and IBM rows);
            // encoding picks one of the codes, which decodes the same.
            const std::optional<std::string> encoded = Utf8ToSjis(decoded);
            ASSERT_TRUE(encoded) << std::hex << first << ' ' << second;
            EXPECT_EQ(SjisToUtf8(*encoded), decoded) << std::hex << first << ' ' << second;
        }
    }
    EXPECT_GT(compared, 7000);
}

TEST(SjisCodec, SplitsCharactersAsTheEngineDoes) {
    const struct {
        std::string sjis;
        std::string utf8;
    } cases[] = {
        {"abc\x1A\x1C\x7F", "abc\x1A\x1C\x7F"},   // ASCII and controls as they are
        {"\x83\x41", "\xE3\x82\xA2"},             // ア
        {"\xB1", "\xEF\xBD\xB1"},                 // ｱ
        {"\x83", Replacement},                    // a lead byte at the end
        {"\x83\x0A", Replacement},                // a lead byte takes a LF along
        {"\xFD\xA0", Replacement + Replacement},  // unassigned one-byte codes
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.sjis;
}

TEST(SjisCodec, EncodingRefusesWhatShiftJisCannotHold) {
    EXPECT_EQ(Utf8ToSjis("\xE3\x82\xA2\xE3\x83\xBC"), std::string("\x83\x41\x81\x5B"));  // アー
    EXPECT_EQ(Utf8ToSjis("\xF0\x9F\x98\x80"), std::nullopt);                             // an emoji
    EXPECT_EQ(Utf8ToSjis("\xC3\xA9"), std::nullopt);                                     // é
    EXPECT_EQ(Utf8ToSjis("\xE3\x82"), std::nullopt);  // cut UTF-8
}

}  // namespace
}  // namespace kanaforge
