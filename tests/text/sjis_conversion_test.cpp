// Converting text of another encoding into Shift-JIS block by block, as the
// scanner reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/Encode.h"
#include "scan/KatakanaScanner.h"
#include "text/ShiftJis.h"
#include "text/SjisConversion.h"

namespace kanaforge {
namespace {

using test::Encode;
using test::SameText;

struct Named {
    InputEncoding encoding;
    const char* iconvName;
};

constexpr Named Converted[] = {
    {InputEncoding::Utf8, "UTF-8"},
    {InputEncoding::Utf16Le, "UTF-16LE"},
    {InputEncoding::Utf16Be, "UTF-16BE"},
    {InputEncoding::EucJp, "EUC-JP"},
    {InputEncoding::Iso2022Jp, "ISO-2022-JP"},
};

std::vector<std::string> Words(const std::string& sjis) {
    WordList corpus, file;
    ScanBytes(sjis, corpus, file);
    return corpus.Words();
}

// Characters split between blocks anywhere are joined: the form is the
// same whatever the block size, and the scanner finds in it the words of
// the Shift-JIS form that iconv gives.
TEST(SjisConversionTest, BlocksOfAnySizeGiveTheWordsOfTheShiftJisForm) {
    const std::string text = SameText() + "ﾊﾝｶｸ ｶﾞｷﾞ、ヴァイオリン\n";
    for (const Named& named : Converted) {
        // ISO-2022-JP has no half-width katakana.
        const std::string source = named.encoding == InputEncoding::Iso2022Jp ? SameText() : text;
        const std::string bytes = Encode(source, named.iconvName);
        const std::vector<std::string> expected = Words(Encode(source, "CP932"));
        ASSERT_GT(expected.size(), 30u);
        const std::string whole = ConvertToSjis(named.encoding, bytes);
        EXPECT_EQ(Words(whole), expected) << named.iconvName;
        for (const std::size_t block : {1, 2, 3, 5, 4096}) {
            SCOPED_TRACE(std::string(named.iconvName) + " in blocks of " + std::to_string(block));
            SjisConversion conversion(named.encoding);
            std::string out;
            for (std::size_t at = 0; at < bytes.size(); at += block) {
                conversion.Convert(std::string_view(bytes).substr(at, block), false, out);
            }
            conversion.Convert({}, true, out);
            EXPECT_EQ(out, whole);
            EXPECT_EQ(conversion.InvalidCount(), 0u);
        }
    }
}

// Every character but katakana and ASCII, what is invalid, and 0x1A all
// become '?', which ends a run; only invalid sequences are counted.
TEST(SjisConversionTest, WhatShiftJisCannotHoldBecomesAQuestionMark) {
    struct Case {
        const char* name;
        InputEncoding encoding;
        std::string bytes;
        std::string expected;  // UTF-8, encoded to CP932 for the comparison
        std::uint64_t invalid;
    };
    const Case cases[] = {
        {"emoji", InputEncoding::Utf8, "ア😀イ", "ア?イ", 0},
        {"katakana VA, which CP932 lacks", InputEncoding::Utf8, "アヷイ", "ア?イ", 0},
        {"Ctrl+Z is no end of text", InputEncoding::Utf8, "アイ\x1aウエ", "アイ?ウエ", 0},
        {"nor is U+001C, which code page 932 puts at 0x1A", InputEncoding::Utf8, "アイ\x1cウエ",
         "アイ\x1cウエ", 0},
        {"kanji and hiragana", InputEncoding::Utf8, "カナ漢字かなカナ", "カナ????カナ", 0},
        {"invalid byte", InputEncoding::Utf8, "ア\xFFイ", "ア?イ", 1},
        {"character cut off at the end", InputEncoding::Utf8, "ア\xE3\x82", "ア?", 1},
        {"lone surrogate", InputEncoding::Utf16Le,
         Encode("ア", "UTF-16LE") + std::string("\x00\xD8", 2), "ア?", 1},
        {"EUC-JP byte without its pair", InputEncoding::EucJp, Encode("ア", "EUC-JP") + "\xA4x",
         "ア?x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SjisConversion conversion(c.encoding);
        std::string out;
        conversion.Convert(c.bytes, true, out);
        EXPECT_EQ(out, Encode(c.expected, "CP932"));
        EXPECT_EQ(conversion.InvalidCount(), c.invalid);
    }
}

bool IsKatakanaCodePoint(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30F4) || c == 0x309B || c == 0x309C || c == 0x30FC ||
           (c >= 0xFF61 && c <= 0xFF9F);
}

// No character but a katakana turns into Shift-JIS katakana, so that a
// character without a Shift-JIS form can never join or make a word.
TEST(SjisConversionTest, OnlyKatakanaBecomeShiftJisKatakana) {
    SjisConversion conversion(InputEncoding::Utf16Le);
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char units[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        std::string out;
        conversion.Convert(std::string_view(units, 2), false, out);
        const auto first = static_cast<unsigned char>(out[0]);
        const bool katakana =
            (out.size() == 1 && IsHalfWidthKanaByte(first)) ||
            (out.size() == 2 && IsFullWidthKana(first, static_cast<unsigned char>(out[1])));
        EXPECT_EQ(katakana, IsKatakanaCodePoint(c)) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(conversion.InvalidCount(), 0u);
}

// Every character, converted among others (where whole groups of units are
// converted at once) and alone, has the same form, in the same order, and
// counts once; a pair of surrogates counts as one character wherever it
// falls in a group.
TEST(SjisConversionTest, CharactersAmongOthersGiveTheirFormsAlone) {
    std::string text;
    std::string alone;
    std::uint64_t characters = 0;
    const auto add = [&](std::string units) {
        SjisConversion single(InputEncoding::Utf16Le);
        single.Convert(units, true, alone);
        text += units;
        ++characters;
    };
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        add({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
        if (c % 1000 == 0) add(std::string("\x3D\xD8\x00\xDE", 4));  // U+1F600
    }
    SjisConversion conversion(InputEncoding::Utf16Le);
    std::string out;
    conversion.Convert(text, true, out);
    EXPECT_EQ(out, alone);
    EXPECT_EQ(conversion.CharacterCount(), characters);
    EXPECT_EQ(conversion.InvalidCount(), 0u);
}

}  // namespace
}  // namespace kanaforge
