// The word-at-a-time half-width conversion against ToHalfWidth: the same
// bytes for every word, whether the word is served by its table, falls back
// to ToHalfWidth, or comes after a longer word in the same buffer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/HalfWidthWords.h"
#include "text/HenkanJ.h"

namespace kanaforge {
namespace {

TEST(HalfWidthWordsTest, GivesToHalfWidthsBytesForEveryKindOfWord) {
    const std::vector<std::string> words = {
        "\x83\x4B\x81\x5B\x83\x66\x83\x93",  // ガーデン: letters, a voiced letter, ー
        "\x83\x70\x83\x94\x83\x96",          // パヴヶ: a semi-voiced letter, ヴ, ヶ
        "\x81\x4A\x81\x4B\x81\x45\x81\x40",  // ゛ ゜ ・ and the full-width space
        "\x82\xA0\x82\xF1\x82\x60\x82\x4F",  // あ ん Ａ ０
        "\x88\x9F\x83\x41",                  // 亜ア: a kanji sends the word through ToHalfWidth
        "\x83\x41\xE0\x40",                  // a lead byte beyond the table after a katakana
        "\x83\x41\x83",                      // a lead byte at the end stands alone
        "\x83",
        "\xB1\xDE\xDF ab\x80\xFD",  // one-byte characters are copied
        "",
        "\x83\x41",  // a short word after longer ones in the same buffer
    };
    HalfWidthWords halfWidth;
    for (const std::string& word : words) {
        EXPECT_EQ(std::string(halfWidth.Convert(word)), ToHalfWidth(word))
            << testing::PrintToString(word);
    }
}

TEST(HalfWidthWordsTest, RandomBytesGiveToHalfWidthsBytes) {
    std::mt19937 rng(18);
    HalfWidthWords halfWidth;
    for (int round = 0; round < 2000; ++round) {
        std::string word(rng() % 40, '\0');
        for (char& c : word) {
            // Mostly the table's lead bytes, so that whole words stay in it.
            const unsigned pick = rng() % 4;
            c = static_cast<char>(pick < 2 ? 0x81 + rng() % 3 : rng() & 0xFF);
        }
        ASSERT_EQ(std::string(halfWidth.Convert(word)), ToHalfWidth(word))
            << testing::PrintToString(word);
    }
}

}  // namespace
}  // namespace kanaforge
