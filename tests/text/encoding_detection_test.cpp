// Deciding the encoding of an input file from its first bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../support/Encode.h"
#include "text/EncodingDetection.h"

namespace kanaforge {
namespace {

using test::Encode;
using test::SameText;

// One input and the results DetectEncoding must give for it. The basis is checked along with the
// encoding, so the right answer reached by another rule still fails.
struct DetectionCase {
    const char* name;
    std::string bytes;
    // False when the bytes are only the start of a file, where a character cut off at the end is
    // no error.
    bool wholeFile;
    InputEncoding expected;
    DetectionBasis basis;
    std::size_t byteOrderMarkSize;
};

TEST(EncodingDetectionTest, DecidesEachEncodingByItsOwnSign) {
    const std::string text = SameText();
    const std::string katakana = "カタカナ";
    // Bytes of half-width katakana can pair up as UTF-8: ﾃｷ is C3 B7, which is also the UTF-8 form
    // of ÷. The ｽ after it, BD, cannot start a character, so the text as a whole is not valid
    // UTF-8.
    std::string halfWidth;
    for (int line = 0; line < 20; ++line) {
        halfWidth += Encode("ﾃｷｽﾄﾌｧｲﾙ ｦ ﾖﾐｺﾐﾏｽ｡ ｶﾀｶﾅ ﾉ ｺﾄﾊﾞ ｦ ｻｶﾞｼﾃ ｷｵｸ ｼﾏｽ｡\r\n", "CP932");
    }
    // Twenty rounds of 37 bytes put 740 ASCII bytes on each side of the eight bytes of 標準入力, which
    // leaves the detector little to judge by.
    std::string roff;
    for (int line = 0; line < 20; ++line) roff += ".TP\n.B \\-\\-option\nDoes what it says.\n";
    // With the same few characters among ASCII, EUC-JP is settled by validity, while Shift-JIS is
    // the default, as it is for ASCII alone and for empty input. The prefix case ends in two of
    // the three bytes of カ. A single stray 0xFF does not rule out UTF-8.
    const DetectionCase cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + text, true, InputEncoding::Utf8,
         DetectionBasis::ByteOrderMark, 3},
        {"UTF-16LE mark", "\xFF\xFE" + Encode(text, "UTF-16LE"), true, InputEncoding::Utf16Le,
         DetectionBasis::ByteOrderMark, 2},
        {"UTF-16BE mark", "\xFE\xFF" + Encode(text, "UTF-16BE"), true, InputEncoding::Utf16Be,
         DetectionBasis::ByteOrderMark, 2},
        {"ISO-2022-JP escapes", Encode(text, "ISO-2022-JP"), true, InputEncoding::Iso2022Jp,
         DetectionBasis::Escapes, 0},
        {"UTF-8 without mark", text, true, InputEncoding::Utf8, DetectionBasis::Utf8, 0},
        {"UTF-8 cut inside a character by the prefix", text + katakana.substr(0, 2), false,
         InputEncoding::Utf8, DetectionBasis::Utf8, 0},
        {"EUC-JP", Encode(text, "EUC-JP"), true, InputEncoding::EucJp, DetectionBasis::Detector, 0},
        {"Shift-JIS", Encode(text, "CP932"), true, InputEncoding::ShiftJis,
         DetectionBasis::Detector, 0},
        {"EUC-JP: a few characters among much ASCII, where the detector is unsure",
         roff + Encode("標準入力\n", "EUC-JP") + roff, true, InputEncoding::EucJp,
         DetectionBasis::Validity, 0},
        {"Shift-JIS: a few characters among much ASCII",
         roff + Encode("標準入力\n", "CP932") + roff, true, InputEncoding::ShiftJis,
         DetectionBasis::Default, 0},
        {"Shift-JIS of half-width katakana, whose pairs are often valid UTF-8", halfWidth, true,
         InputEncoding::ShiftJis, DetectionBasis::Default, 0},
        {"pure ASCII", "plain text\r\nwith no Japanese\r\n", true, InputEncoding::ShiftJis,
         DetectionBasis::Default, 0},
        {"empty", "", true, InputEncoding::ShiftJis, DetectionBasis::Default, 0},
        {"a single Shift-JIS katakana", Encode("ア", "CP932"), true, InputEncoding::ShiftJis,
         DetectionBasis::Default, 0},
        {"a short Shift-JIS line, where the detector only guesses",
         Encode("ケーキとコーヒー\r\n", "CP932"), true, InputEncoding::ShiftJis,
         DetectionBasis::Default, 0},
        {"UTF-8 with an invalid byte", text.substr(0, 600) + "\xFF" + text.substr(600), true,
         InputEncoding::Utf8, DetectionBasis::Utf8, 0},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DetectedEncoding detected = DetectEncoding(c.bytes, c.wholeFile);
        EXPECT_EQ(detected.encoding, c.expected);
        EXPECT_EQ(detected.basis, c.basis);
        EXPECT_EQ(detected.byteOrderMarkSize, c.byteOrderMarkSize);
    }
}

// Only valid UTF-8 with a multi-byte character counts as UTF-8: overlong
// forms, surrogates, code points past U+10FFFF and a character cut off at
// the end of a whole file do not.
TEST(EncodingDetectionTest, AcceptsOnlyValidMultiByteUtf8) {
    struct Case {
        // A plain C string ends at its first zero byte, so no sample may hold one; the overlong
        // NUL is C0 80 and is not cut.
        const char* bytes;
        bool wholeText;
        bool expected;
    };
    // One sample stands twice: its final E3 82 is accepted in a prefix and refused in a whole
    // text. F4 90 80 80 would be 0x110000, one past the last code point. ASCII alone is valid
    // UTF-8 but gives false for want of a multi-byte character.
    const Case cases[] = {
        {"ascii only", true, false},
        {"caf\xC3\xA9", true, true},
        {"\xE3\x82\xA2\xE3\x82", false, true},
        {"\xE3\x82\xA2\xE3\x82", true, false},
        {"\xC0\x80 overlong NUL \xC3\xA9", true, false},
        {"\xE0\x80\xAF overlong slash", true, false},
        {"\xED\xA0\x80 surrogate", true, false},
        {"\xF4\x90\x80\x80 past U+10FFFF", true, false},
        {"\xF0\x9F\x98\x80 emoji", true, true},
        {"\x83\x41\x83\x43 Shift-JIS", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(IsMultiByteUtf8(c.bytes, c.wholeText), c.expected);
    }
}

TEST(EncodingDetectionTest, OptionNamesGiveEveryEncodingAndNothingElse) {
    // Written out by hand: an encoding added to the enum is tested only once it is listed here
    // too.
    const InputEncoding all[] = {InputEncoding::ShiftJis, InputEncoding::Utf8,
                                 InputEncoding::Utf16Le,  InputEncoding::Utf16Be,
                                 InputEncoding::EucJp,    InputEncoding::Iso2022Jp};
    for (const InputEncoding encoding : all) {
        std::string option(EncodingDisplayName(encoding));
        for (char& c : option) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(EncodingFromOptionName(option), encoding) << option;
    }
    // The name auto gives the same empty result as an unknown name, so a caller cannot tell the
    // two apart by the result. Upper case is refused as well.
    EXPECT_EQ(EncodingFromOptionName("auto"), std::nullopt);
    EXPECT_EQ(EncodingFromOptionName("UTF-8"), std::nullopt);
    EXPECT_EQ(EncodingFromOptionName("latin1"), std::nullopt);
}

}  // namespace
}  // namespace kanaforge
