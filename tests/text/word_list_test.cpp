// The one collation of all word lists, and the sorted duplicate-free list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/SjisText.h"
#include "text/WordList.h"

namespace kanaforge {
namespace {

using test::Show;
using test::Sjis;

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CompareWordsTest, FoldsCasePerCharacterOnly) {
    const struct {
        std::string a;
        std::string b;
        int expected;
    } cases[] = {
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"", "a", -1},
        {Sjis("ａｂｚ"), Sjis("ＡＢＺ"), 0},
        {Sjis("ａ"), "A", 1},  // full-width letters sort after ASCII
        // The second byte of a two-byte character is never folded.
        {Sjis("ア"), Sjis("ダ"), -1},                // 0x83 0x41 vs 0x83 0x61
        {Sjis("ル") + "\x81", Sjis("ル") + "`", 1},  // 0x83 0x82 then a lone 0x81
        {"\x88\x61", "\x88\x41", 1},
        // Shift-JIS byte order, unsigned: ASCII, then two-byte, then half-width.
        {"Z", Sjis("ア"), -1},
        {Sjis("ア"), Sjis("ｱ"), -1},
        {Sjis("ア"), Sjis("アイ"), -1},
        {Sjis("ヴ"), Sjis("ン"), 1},
        {"a\x82", "A\x82", 0},  // a lone lead byte at the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareWords(c.a, c.b)), c.expected) << Show(c.a) << " vs " << Show(c.b);
        EXPECT_EQ(Sign(CompareWords(c.b, c.a)), -c.expected) << Show(c.b) << " vs " << Show(c.a);
    }
}

TEST(WordListTest, IgnoresWordsEqualUnderTheCollation) {
    WordList list;
    EXPECT_TRUE(list.Add("abc"));
    EXPECT_FALSE(list.Add("ABC"));
    EXPECT_FALSE(list.Add("abc"));
    EXPECT_TRUE(list.Add(Sjis("ア")));
    EXPECT_TRUE(list.Add(Sjis("ダ")));
    EXPECT_TRUE(list.Add(Sjis("ａ")));
    EXPECT_FALSE(list.Add(Sjis("Ａ")));
    EXPECT_EQ(list.Size(), 4u);
    EXPECT_TRUE(list.Contains("aBc"));
    EXPECT_FALSE(list.Contains("ab"));
    list.Sort();
    // The first one added stays.
    EXPECT_EQ(list.Words(), (std::vector<std::string>{"abc", Sjis("ａ"), Sjis("ア"), Sjis("ダ")}));
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Words().empty());
    EXPECT_TRUE(list.Add("ABC"));
    list.Sort();
    EXPECT_EQ(list.Words(), std::vector<std::string>{"ABC"});
}

// Words() never sorts: a list holding words added since the last Sort()
// refuses to be read rather than give a partial list.
TEST(WordListTest, ReadingNeedsAnExplicitSort) {
    WordList list;
    list.Add("b");
    list.Sort();
    list.Add("a");
    EXPECT_FALSE(list.IsSorted());
    EXPECT_THROW(list.Words(), std::logic_error);
    EXPECT_TRUE(list.Contains("a"));  // held before the sort
    EXPECT_EQ(list.Size(), 2u);
    list.Sort();
    EXPECT_EQ(list.Words(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(list.Contains("A"));  // found at its new position
    EXPECT_FALSE(list.Add("B"));
}

// Random words added in random order, with sorts and reads in between, give
// the same list as a std::set under the collation.
TEST(WordListTest, KeepsOrderAcrossAddsAndReads) {
    const std::string letters = Sjis("アイウエオカガーｱｶﾞａＡ") + "aAzZ";
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() / 2 - 1);
    std::uniform_int_distribution<int> length(1, 4);
    WordList list;
    std::set<std::string, WordLess> expected;
    for (int round = 0; round < 5000; ++round) {
        std::string word;
        for (int n = length(random); n > 0; --n) word += letters.substr(2 * pick(random), 2);
        EXPECT_EQ(list.Add(word), expected.insert(word).second);
        if (round % 997 == 0) {
            list.Sort();
            ASSERT_TRUE(std::is_sorted(list.Words().begin(), list.Words().end(), WordLess{}));
        }
    }
    list.Sort();
    EXPECT_EQ(list.Words(), std::vector<std::string>(expected.begin(), expected.end()));
    EXPECT_EQ(list.Size(), expected.size());
}

// Long words take the list's fast paths (eight bytes at a time, sorting
// without folded copies) unless a character may fold. A folding character at
// any position of a long word still makes it equal to its capital form;
// second bytes that look like a-z or like the lead byte of ａ-ｚ never fold.
TEST(WordListTest, LongWordsFoldAtCharacterStartsOnly) {
    const std::string mo = Sjis("モ");  // 0x83 0x82: a second byte 0x82
    const std::string di = Sjis("ヂ");  // 0x83 0x61: a second byte 'a'
    const struct {
        std::string small;
        std::string capital;
    } letters[] = {{"q", "Q"}, {Sjis("ｑ"), Sjis("Ｑ")}};
    for (const auto& letter : letters) {
        for (int length = 1; length <= 40; ++length) {
            for (int at = 0; at < length; ++at) {
                std::string small;
                std::string capital;
                for (int k = 0; k < length; ++k) {
                    const std::string& other = k % 3 == 0 ? di : mo;
                    small += k == at ? letter.small : other;
                    capital += k == at ? letter.capital : other;
                }
                WordList list;
                ASSERT_TRUE(list.Add(small));
                EXPECT_FALSE(list.Add(capital)) << Show(capital);
                EXPECT_TRUE(list.Contains(capital)) << Show(capital);
                EXPECT_TRUE(list.Add(small + mo));
                list.Sort();
                EXPECT_EQ(list.Words(), (std::vector<std::string>{small, small + mo}));
            }
        }
    }
    WordList list;
    std::string a;
    std::string b;
    for (int k = 0; k < 20; ++k) {
        a += di;
        b += Sjis("ア");  // 0x83 0x41: ヂ with its second byte in capitals
    }
    EXPECT_TRUE(list.Add(a));
    EXPECT_TRUE(list.Add(b));
    list.Sort();
    EXPECT_EQ(list.Words(), (std::vector<std::string>{b, a}));
}

// Words of tens of kilobytes are checked for folding and hashed a stretch
// at a time: a folding character just before, on and after the joins of
// the stretches, with the characters aligned and shifted by one byte,
// still makes a word equal to its capital form.
TEST(WordListTest, VeryLongWordsFoldAcrossTheirStretches) {
    const std::string mo = Sjis("モ");  // 0x83 0x82: a second byte 0x82
    const std::string di = Sjis("ヂ");  // 0x83 0x61: a second byte 'a'
    constexpr std::size_t Characters = 20000;
    for (const std::string shift : {"", "1"}) {
        for (const std::size_t at : {std::size_t{0}, std::size_t{8191}, std::size_t{8192},
                                     std::size_t{8193}, std::size_t{16384}, Characters - 1}) {
            std::string small = shift;
            std::string capital = shift;
            for (std::size_t k = 0; k < Characters; ++k) {
                const std::string& other = k % 3 == 0 ? di : mo;
                small += k == at ? Sjis("ｑ") : other;
                capital += k == at ? Sjis("Ｑ") : other;
            }
            WordList list;
            ASSERT_TRUE(list.Add(small));
            EXPECT_FALSE(list.Add(capital)) << "at " << at << ", shifted by " << shift.size();
            EXPECT_TRUE(list.Add(small + "q"));
            EXPECT_FALSE(list.Add(capital + "Q"));
        }
    }
}

// Pending words sorted with and without folded copies, merged into words
// already sorted.
TEST(WordListTest, LongWordsKeepTheCollationOrder) {
    const std::string letters = Sjis("アヂモーｱａＡｑＱ") + "aAqQ";
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() / 2 - 1);
    std::uniform_int_distribution<int> length(4, 24);
    for (const bool withLatin : {false, true}) {
        WordList list;
        std::set<std::string, WordLess> expected;
        const std::size_t choices = withLatin ? letters.size() / 2 : 4;
        for (int round = 0; round < 3000; ++round) {
            std::string word;
            for (int n = length(random); n > 0; --n) {
                word += letters.substr(2 * (pick(random) % choices), 2);
            }
            EXPECT_EQ(list.Add(word), expected.insert(word).second);
            if (round % 1000 == 999) {
                list.Sort();
                ASSERT_EQ(list.Words(), std::vector<std::string>(expected.begin(), expected.end()));
            }
        }
    }
}

// Lists far larger than the cache are sorted in buckets of their first
// bytes first: words that share their first eight folded bytes (thousands
// of them, more than a bucket sorts at once), many of them also the three
// bytes after, which the sort keys hold too, words shorter than eight
// bytes and words with zero bytes (which a prefix pads with), and folded
// copies, sorted at once and then merged into the words already sorted.
TEST(WordListTest, ManyWordsSortedAtOnceKeepTheCollationOrder) {
    const std::string singles = std::string("aAzZ\x01", 5) + std::string(1, '\0') + "\xB1\xDF";
    const std::string pairs = Sjis("アヂモーａＡ");
    std::mt19937 random(5);
    const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto randomWord = [&] {
        std::string word = pick(4) == 0 ? "ABCDEFGH" : "";
        for (std::size_t n = 1 + pick(12); n > 0; --n) {
            if (pick(2) == 0) {
                word += singles[pick(singles.size())];
            } else {
                word += pairs.substr(2 * pick(pairs.size() / 2), 2);
            }
        }
        return word;
    };
    WordList list;
    std::set<std::string, WordLess> expected;
    for (const int count : {60000, 30000}) {
        for (int k = 0; k < count; ++k) {
            const std::string word = randomWord();
            EXPECT_EQ(list.Add(word), expected.insert(word).second) << Show(word);
        }
        list.Sort();
        ASSERT_EQ(list.Words(), std::vector<std::string>(expected.begin(), expected.end()));
    }
    for (const std::string& word : expected) EXPECT_TRUE(list.Contains(word)) << Show(word);
}

// A key worked out while the word is written, in pieces of any size,
// files the word where the list looks for it: the word and its folded
// copies are found, for words that end anywhere in the blocks the key is
// worked out by and that fold or not, also in their last piece.
TEST(WordListTest, KeysBuiltWhileWritingFileWordsWhereTheyAreLookedFor) {
    const std::string katakana = Sjis("アヂモー");
    for (const std::size_t characters : {0, 1, 7, 8, 9, 31, 32, 33, 2049, 35001}) {
        const std::size_t length = 2 * characters;
        for (const std::string tail : {"", "q", "\x82\x91", "\x82"}) {
            std::string word;
            while (word.size() < length) word += katakana;
            word = word.substr(0, length) + tail;
            for (const std::size_t piece : {1, 5, 4096}) {
                WordKeyBuilder key;
                for (std::size_t end = 0; end <= word.size(); end += piece) {
                    key.Advance(std::string_view(word).substr(0, end));
                }
                WordList list;
                std::string moved = word;
                EXPECT_TRUE(list.AddMoved(std::move(moved), key.Finish(word)));
                EXPECT_TRUE(list.Contains(word)) << word.size() << " by " << piece;
                std::string capital = word;
                if (tail == "q") capital.back() = 'Q';
                if (tail == "\x82\x91") capital.back() = '\x70';  // ｑ to Ｑ
                EXPECT_FALSE(list.Add(capital)) << word.size() << " by " << piece;
            }
        }
    }
}

}  // namespace
}  // namespace kanaforge
