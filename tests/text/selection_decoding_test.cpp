// Selection files saved in another encoding than Shift-JIS: what decides
// the encoding, the Shift-JIS entries they give, and the line refused when
// one has no Shift-JIS form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/SelectionDecoding.h"

namespace kanaforge {
namespace {

using Lines = std::vector<std::string>;

const std::string kA = "\x83\x41";   // ア in Shift-JIS
const std::string kRi = "\x83\x8A";  // リ
const std::string kSu = "\x83\x58";  // ス
const std::string kHalfA = "\xB1";   // ｱ, half-width
const std::string kHalfI = "\xB2";   // ｲ

struct DecodingCase {
    const char* name;
    std::string bytes;
    InputEncoding encoding;
    Lines entries;
    std::size_t unconvertibleLine;
};

class SelectionDecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(SelectionDecodingTest, GivesTheShiftJisEntries) {
    const DecodingCase& c = GetParam();
    const DecodedSelection decoded = DecodeSelectionText(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.entries, c.entries);
    EXPECT_EQ(decoded.unconvertibleLine, c.unconvertibleLine);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SelectionDecodingTest,
    testing::Values(
        DecodingCase{"ShiftJis",
                     kA + kRi + kSu + "\r\n" + kA + "\r\n",
                     InputEncoding::ShiftJis,
                     {kA + kRi + kSu, kA},
                     0},
        // Half-width katakana pairs are valid EUC-JP too; a guess must not
        // turn a stored list into other characters.
        DecodingCase{"HalfWidthStaysShiftJis",
                     kHalfA + kHalfI + "\r\n" + kHalfI + kHalfA + kHalfI + kHalfA + "\r\n",
                     InputEncoding::ShiftJis,
                     {kHalfA + kHalfI, kHalfI + kHalfA + kHalfI + kHalfA},
                     0},
        DecodingCase{"Ascii", "Alice\r\nBob", InputEncoding::ShiftJis, {"Alice", "Bob"}, 0},
        DecodingCase{"Utf8Lf", "アリス\n\nア\n", InputEncoding::Utf8, {kA + kRi + kSu, "", kA}, 0},
        DecodingCase{"Utf8MarkCrLf",
                     "\xEF\xBB\xBFアリス\r\nア",
                     InputEncoding::Utf8,
                     {kA + kRi + kSu, kA},
                     0},
        DecodingCase{"Utf16BeMark",
                     std::string("\xFE\xFF\x30\xA2\x00\x0A\x30\xB9", 8),
                     InputEncoding::Utf16Be,
                     {kA, kSu},
                     0},
        DecodingCase{"Iso2022Jp", "\x1B$B%\"\x1B(B\n", InputEncoding::Iso2022Jp, {kA}, 0},
        DecodingCase{"NoShiftJisForm", "アリス\nネコ😺\nア\n", InputEncoding::Utf8, {}, 2},
        // A stray byte among much UTF-8 leaves the file UTF-8; its line is
        // refused rather than read as something else.
        DecodingCase{"InvalidUtf8",
                     "アリスとボブのカタカナの名前\nア\nア\xFF\n",
                     InputEncoding::Utf8,
                     {},
                     3}),
    [](const testing::TestParamInfo<DecodingCase>& info) { return info.param.name; });

TEST(SelectionDecoding, NamesTheRefusedLineInUtf8) {
    const DecodedSelection decoded = DecodeSelectionText("アリス\nネコ😺\n");
    EXPECT_EQ(decoded.unconvertibleText, "ネコ😺");
}

}  // namespace
}  // namespace kanaforge
