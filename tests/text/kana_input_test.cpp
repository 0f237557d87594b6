// Typed condition words: hiragana and half-width katakana become full-width
// katakana; anything else is refused. And the one-word-a-line lists.
#include <gtest/gtest.h>

#include <optional>

#include "../support/SjisText.h"
#include "text/KanaInput.h"

namespace kanaforge {
namespace {

using test::Show;
using test::Sjis;

TEST(KanaInputTest, TypedWordsBecomeFullWidthKatakana) {
    const struct {
        const char* typed;
        const char* katakana;  // nullptr: refused
    } cases[] = {
        {"アラン", "アラン"},
        {"あらん", "アラン"},
        {"ぁゔ", "ァヴ"},
        {"ゖ", nullptr},  // ヶ, which no name is made of
        {"ｱﾗﾝ", "アラン"},
        {"ｶﾞﾊﾟｳﾞｧｰ", "ガパヴァー"},
        {"かｶカ", "カカカ"},
        {"ー", "ー"},
        {"", nullptr},
        {"abc", nullptr},
        {"アラン ", nullptr},
        {"ア　ラ", nullptr},
        {"漢字", nullptr},
        {"アラン1", nullptr},
        {"\xFF\xFE", nullptr},          // not UTF-8
        {"\xF0\x9F\x98\x80", nullptr},  // no Shift-JIS form
    };
    for (const auto& c : cases) {
        const std::optional<std::string> word = KatakanaWordFromUtf8(c.typed);
        if (c.katakana == nullptr) {
            EXPECT_FALSE(word.has_value()) << c.typed << " gave " << Show(word.value_or(""));
        } else {
            ASSERT_TRUE(word.has_value()) << c.typed;
            EXPECT_EQ(*word, Sjis(c.katakana)) << c.typed << " gave " << Show(*word);
        }
    }
}

TEST(KanaInputTest, WordLinesTrimsAndSkipsBlankLines) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"ウンコ\nクソ\n", {"ウンコ", "クソ"}},
        {"ウンコ\r\nクソ", {"ウンコ", "クソ"}},
        {"  ウンコ \n\n\t\n　クソ　\r\n", {"ウンコ", "クソ"}},
        {"ア イ\n", {"ア イ"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WordLines(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace kanaforge
