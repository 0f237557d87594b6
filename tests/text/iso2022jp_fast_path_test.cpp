// ISO-2022-JP's fast path against ICU alone: the same scanning form and the
// same counts on any text, cut into blocks anywhere, and the whole of what
// iconv writes taken without ICU.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../support/Encode.h"
#include "text/Iso2022JpFastPath.h"
#include "text/SjisConversion.h"

namespace kanaforge {
namespace {

constexpr InputEncoding Jis = InputEncoding::Iso2022Jp;

// Text iconv writes takes every escape the fast path knows: kanji and kana
// (ESC $ B), ASCII (ESC ( B), and ¥ and ‾ of JIS X 0201 Roman (ESC ( J).
TEST(Iso2022JpFastPathTest, TakesAllOfWhatIconvWrites) {
    const std::string text =
        test::Encode(test::SameText() + "価格は¥100‾です。\r\nヴァイオリン\n", "ISO-2022-JP");
    ASSERT_NE(text.find("\x1B(J"), std::string::npos);
    Iso2022JpFastPath fastPath;
    std::string out;
    EXPECT_EQ(fastPath.Decode(text, true, out), text.size());
    EXPECT_FALSE(fastPath.Stopped());
    SjisConversion icu(Jis, ConversionPath::IcuOnly);
    std::string expected;
    icu.Convert(text, true, expected);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(fastPath.CharacterCount(), icu.CharacterCount());
    EXPECT_EQ(fastPath.InvalidCount(), 0u);
}

// What the fast path leaves to ICU, ICU takes from the state the text had
// reached: the mode, and whether an escape came last.
TEST(Iso2022JpFastPathTest, GivesWhatIcuGivesInBlocksOfAnySize) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"kana and kanji", "\x1B$B%\"%$4A;z\x1B(B\r\nabc"},
        {"JIS X 0208 of 1978", "\x1B$@%\"%$\x1B(B"},
        {"Roman yen and overline", "\x1B(Ja\\b~c\x1B(B\\~"},
        {"half-width katakana", "\x1B(I12^_!\x1B(Bx"},
        {"half-width byte outside the block", "\x1B(I1`2\x1B(B"},
        {"a line end goes back to ASCII from kanji", "\x1B$B%\"\r\n%\"%$"},
        {"and from half-width katakana", "\x1B(I1\n12"},
        {"but not from Roman", "\x1B(J\\\n\\~"},
        {"an escape first of all", "\x1B(Babc"},
        {"an escape right after an escape", "\x1B$B\x1B(Babc"},
        {"two escapes first of all", "\x1B(B\x1B$B%\""},
        {"escapes of other character sets",
         "a\x1B$A!!\x1B$(D!!\x1B(Hab\x1B"
         "x\x1B(B"},
        {"escape cut off by the end", "abc\x1B$"},
        {"lone escape at the end", "abc\x1B"},
        {"pair cut off by the end", "\x1B$B%\"%"},
        {"shift out and in",
         "ab\x0E"
         "cd\x0F"
         "ef"},
        {"eight-bit bytes",
         "ab\xB1"
         "cd\x1B$B%\xA2%\"\x80%$"},
        {"a pair with a space or a control", "\x1B$B% %\"%\t%$%\x1B(B"},
        {"codes without a character", "\x1B$B)!\x7E\x7E-!%\"\x1B(B"},
        {"Ctrl+Z is a character",
         "a\x1A"
         "b\x1B$B%\"\x1B(B\x1A"},
        {"ICU goes on in kanji after the fast path stops", "\x1B$B%\"\x80%\"%$\x1B(Babc"},
        {"stop right after an escape", "\x1B$B\x80%\"\x1B(B"},
        {"stop right after an escape, then another escape", "\x1B(J\x0E\x1B(B\\"},
        {"stop on an escape right after an escape", "\x1B$B\x1B$A%\""},
        {"stop in half-width katakana",
         "\x1B(I1\x80"
         "2\x1B(B"},
        {"stop in Roman", "\x1B(J\\\xFF\\~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SjisConversion icu(Jis, ConversionPath::IcuOnly);
        std::string expected;
        icu.Convert(c.bytes, true, expected);
        for (const std::size_t block : {1, 2, 3, 5, 4096}) {
            SCOPED_TRACE("blocks of " + std::to_string(block));
            SjisConversion conversion(Jis);
            std::string out;
            for (std::size_t at = 0; at < c.bytes.size(); at += block) {
                conversion.Convert(std::string_view(c.bytes).substr(at, block), false, out);
            }
            conversion.Convert({}, true, out);
            EXPECT_EQ(out, expected);
            EXPECT_EQ(conversion.CharacterCount(), icu.CharacterCount());
            EXPECT_EQ(conversion.InvalidCount(), icu.InvalidCount());
        }
    }
}

}  // namespace
}  // namespace kanaforge
