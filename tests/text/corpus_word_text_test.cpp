// Corpus words outside the program: every word the scanner stores is a
// corpus word and comes back from its UTF-8 form; bytes the scanner never
// stores are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/SjisText.h"
#include "scan/KatakanaScanner.h"
#include "text/CorpusWordText.h"
#include "text/ShiftJis.h"
#include "text/WordList.h"

namespace kanaforge {
namespace {

using test::Show;
using test::Sjis;

// Every character a katakana run can hold: the 64 one-byte katakana bytes
// and the two-byte katakana.
std::vector<std::string> RunCharacters() {
    std::vector<std::string> characters;
    for (int b = 0xA0; b <= 0xDF; ++b) characters.emplace_back(1, static_cast<char>(b));
    for (int lead : {0x81, 0x83}) {
        // The range takes in 0x7F, which standard Shift-JIS never uses as a second byte. The
        // assertion on 83 7F further down depends on that pair being among the characters.
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (IsFullWidthKana(static_cast<unsigned char>(lead),
                                static_cast<unsigned char>(trail))) {
                characters.push_back({static_cast<char>(lead), static_cast<char>(trail)});
            }
        }
    }
    return characters;
}

// Tells for which words CorpusWordToUtf8 must give nothing: those with the pair 83 7F or a lone
// 0xA0. The walk goes by characters, so for 83 41 A0 it steps over 41 and returns true at A0.
bool HoldsByteWithoutUnicode(const std::string& word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto b = static_cast<unsigned char>(word[i]);
        if (IsLeadByte(b)) {
            if (b == 0x83 && static_cast<unsigned char>(word[i + 1]) == 0x7F) return true;
            // Without the step over the second byte, that of ャ (83 83) would be taken for a lead
            // byte.
            ++i;
        } else if (b == 0xA0) {
            return true;
        }
    }
    return false;
}

TEST(CorpusWordTextTest, EveryWordTheScannerStoresOfTwoCharactersIsACorpusWord) {
    const std::vector<std::string> characters = RunCharacters();
    std::string text;
    for (const std::string& first : characters) {
        // The line end keeps each pair a run of its own; without it neighbouring pairs would merge
        // into longer words.
        for (const std::string& second : characters) text += first + second + "\r\n";
    }
    WordList corpus, fileWords;
    ScanBytes(text, corpus, fileWords);
    // Among them the words with a character that has no Unicode form.
    ASSERT_TRUE(corpus.Contains(Sjis("ア") + "\xA0"));
    ASSERT_TRUE(corpus.Contains("\x83\x7F" + Sjis("ア")));
    // The loop goes over the stored words, not the pairs written, because the scanner converts
    // half-width letters before it stores them.
    for (const std::string& word : corpus.Words()) {
        ASSERT_TRUE(IsCorpusWord(word)) << Show(word);
        const std::optional<std::string> utf8 = CorpusWordToUtf8(word);
        // Checks both directions: no UTF-8 form where a character has none, and a form for every
        // other word.
        ASSERT_EQ(utf8.has_value(), !HoldsByteWithoutUnicode(word)) << Show(word);
        if (utf8) {
            ASSERT_EQ(CorpusWordFromUtf8(*utf8), word) << Show(word);
        }
    }
}

TEST(CorpusWordTextTest, BytesTheScannerNeverStoresAreNoCorpusWord) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one character", Sjis("ア")},
        {"half-width letters, which the scanner converts", "\xB1\xB2\xB3"},
        {"an ASCII letter", Sjis("アイa")},
        {"hiragana", Sjis("アいう")},
        {"small ka, which breaks runs", Sjis("アヵイ")},
        {"a lead byte at the end", Sjis("アイ") + "\x83"},
        {"a kanji", Sjis("ア字")},
    };
    for (const auto& c : cases) EXPECT_FALSE(IsCorpusWord(c.bytes)) << c.what;
    // Leftovers of a converted half-width run do belong to corpus words.
    EXPECT_TRUE(IsCorpusWord(Sjis("ジョン・スミス")));
    EXPECT_TRUE(IsCorpusWord(Sjis("ア") + "\xA0"));
    EXPECT_TRUE(IsCorpusWord("\xDE\xDF\xA2"));
}

TEST(CorpusWordTextTest, Utf8ThatNoCorpusWordHoldsIsRefused) {
    // The four-byte form carries 0x30A2, the code point of ア, so only its length is wrong. The
    // literal before a plain A is split because \x82A would take the A as a further hex digit.
    const struct {
        const char* what;
        std::string utf8;
    } cases[] = {
        {"half-width letter", "ｱｲ"},
        {"replacement character", "ア\xEF\xBF\xBD"},
        {"ASCII", "アA"},
        {"overlong form of '/'", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"cut short", "ア\xE3\x82"},
        {"cut short before ASCII",
         "ア\xE3\x82"
         "A"},
        {"overlong four-byte form of ア", "\xF0\x83\x82\xA2イ"},
        {"hiragana", "あい"},
    };
    for (const auto& c : cases) EXPECT_EQ(CorpusWordFromUtf8(c.utf8), std::nullopt) << c.what;
    EXPECT_EQ(CorpusWordFromUtf8("ヴァイオリン"), Sjis("ヴァイオリン"));
    // Half-width marks and brackets come back as one byte each, unlike the half-width letters
    // refused above.
    EXPECT_EQ(CorpusWordFromUtf8("ﾞ｢"), "\xDE\xA2");
}

}  // namespace
}  // namespace kanaforge
