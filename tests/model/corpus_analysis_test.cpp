// Counting words into the model, and the whole analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TestKana.h"
#include "model/CorpusAnalysis.h"
#include "text/HenkanJ.h"
#include "text/WordList.h"

namespace kanaforge {
namespace {

using test::Hw;

// What one full-width word must add to a freshly reset model.
struct CountCase {
    const char* label;
    std::string fullWidth;           // Shift-JIS, as the corpus holds it
    const char* first;               // half-width first letter, "" for none
    std::vector<const char*> pairs;  // half-width letter pairs
    std::vector<std::pair<int, int>> classSteps;
    const char* last;  // half-width last letter, "" for none
    int letters, voicedMarks, semiVoicedMarks, voiceables, semiVoiceables;
    int longMarks, longVowelChances;
};

// clang-format off
const CountCase CountCases[] = {
    {"ガーデン", "\x83\x4B\x81\x5B\x83\x66\x83\x93", "ｶ", {"ｶｰ", "ｰﾃ", "ﾃﾝ"},
     {{0, 0}, {0, 3}, {3, 5}}, "ﾝ", 4, 2, 0, 2, 0, 1, 1},
    {"ーー", "\x81\x5B\x81\x5B", "ｰ", {"ｰｰ"}, {}, "ｰ", 2, 0, 0, 0, 0, 2, 2},
    {"カア", "\x83\x4A\x83\x41", "ｶ", {"ｶｱ"}, {{0, 0}}, "ｱ", 2, 0, 0, 1, 0, 0, 1},
    {"カッア", "\x83\x4A\x83\x62\x83\x41", "ｶ", {"ｶｯ", "ｯｱ"}, {{0, 0}, {0, 0}}, "ｱ", 3, 0, 0, 1,
     0, 0, 0},
    {"カガ", "\x83\x4A\x83\x4B", "ｶ", {"ｶｶ"}, {{0, 0}}, "ｶ", 2, 1, 0, 2, 0, 0, 0},
    {"パン", "\x83\x70\x83\x93", "ﾊ", {"ﾊﾝ"}, {{0, 5}}, "ﾝ", 2, 0, 1, 1, 1, 0, 0},
    {"・アイ", "\x81\x45\x83\x41\x83\x43", "", {"ｱｲ"}, {{0, 1}}, "ｲ", 2, 0, 0, 0, 0, 0, 0},
    // The ｱ after ｰ repeats the vowel that ｰ carries.
    {"カーア", "\x83\x4A\x81\x5B\x83\x41", "ｶ", {"ｶｰ", "ｰｱ"}, {{0, 0}, {0, 0}}, "ｱ", 3, 0, 0,
     1, 0, 1, 2},
    // ｯ at the start carries no class, so ｶ adds no transition.
    {"ッカ", "\x83\x62\x83\x4A", "ｯ", {"ｯｶ"}, {}, "ｶ", 2, 0, 0, 1, 0, 0, 0},
    // A one-letter word has a first letter but no last one, unless a mark
    // follows it; a mark with no letter before it ends no letter.
    {"ア", "\x83\x41", "ｱ", {}, {}, "", 1, 0, 0, 0, 0, 0, 0},
    {"ガ", "\x83\x4B", "ｶ", {}, {}, "ｶ", 1, 1, 0, 1, 0, 0, 0},
    {"ﾞ", "\xDE", "", {}, {}, "", 0, 1, 0, 0, 0, 0, 0},
};
// clang-format on

class CountWordTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountWordTest, AddsExactlyTheWordsCounts) {
    const CountCase& c = GetParam();
    NameModel model;
    ResetModel(model);
    NameModel expected = model;
    CountWord(model, ToHalfWidth(c.fullWidth));

    for (const char* pair : c.pairs) {
        const std::string h = Hw(pair);
        ++expected.FollowMatrix[LetterIndex(h[0])][LetterIndex(h[1])];
    }
    for (auto [from, to] : c.classSteps) ++expected.ClassMatrix[from][to];
    if (*c.first) ++expected.FirstLetterRate[LetterIndex(Hw(c.first)[0])];
    if (*c.last) ++expected.LastLetterRate[LetterIndex(Hw(c.last)[0])];
    expected.WordCount = 1;
    expected.LetterCount = c.letters;
    expected.InputMaxLength = c.letters;
    expected.VoicedMarkCount = c.voicedMarks;
    expected.SemiVoicedMarkCount = c.semiVoicedMarks;
    expected.VoiceableCount = c.voiceables;
    expected.SemiVoiceableCount = c.semiVoiceables;
    expected.LongMarkCount = c.longMarks;
    expected.LongVowelChances = c.longVowelChances;

    EXPECT_EQ(model.FollowMatrix, expected.FollowMatrix);
    EXPECT_EQ(model.ClassMatrix, expected.ClassMatrix);
    EXPECT_EQ(model.FirstLetterRate, expected.FirstLetterRate);
    EXPECT_EQ(model.LastLetterRate, expected.LastLetterRate);
    int letterRateSum = 0;
    for (int count : model.LetterRate) letterRateSum += count;
    EXPECT_EQ(letterRateSum, c.letters);
    model.LetterRate = expected.LetterRate;  // checked by its sum
    EXPECT_TRUE(model == expected) << "a scalar counter differs";
}

INSTANTIATE_TEST_SUITE_P(WorkedWords, CountWordTest, testing::ValuesIn(CountCases));

// The counting rules written out plainly, one byte at a time: the letter
// before and its class are carried over marks and other bytes; ｯ and ｰ
// (any letter whose class is not a vowel class) take the class before them.
void CountPlainly(NameModel& model, std::string_view word) {
    constexpr int NoClass = -1;
    int prevLetter = -1;
    int prevClass = NoClass;
    int letters = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const auto ch = static_cast<unsigned char>(word[k]);
        const bool last = k + 1 == word.size();
        if (ch == VoicedMark || ch == SemiVoicedMark) {
            ++(ch == VoicedMark ? model.VoicedMarkCount : model.SemiVoicedMarkCount);
            if (last && prevLetter >= 0) ++model.LastLetterRate[prevLetter];
            continue;
        }
        const int i = LetterIndex(ch);
        if (i < 0) continue;
        ++letters;
        ++model.LetterCount;
        ++model.LetterRate[i];
        if (VoiceableSet.Contains(ch)) ++model.VoiceableCount;
        if (SemiVoiceableSet.Contains(ch)) ++model.SemiVoiceableCount;
        if (ch == LongVowelLetter) ++model.LongMarkCount, ++model.LongVowelChances;
        const int cls = IsVowelClass(model.LetterClass[i]) ? model.LetterClass[i] : prevClass;
        // A vowel letter that carries the class before it always repeats it.
        if (IsVowelLetter(ch) && cls == prevClass && prevLetter != SmallTsuIndex) {
            ++model.LongVowelChances;
        }
        if (k == 0) ++model.FirstLetterRate[i];
        if (prevLetter >= 0) ++model.FollowMatrix[prevLetter][i];
        if (IsVowelClass(prevClass) && IsVowelClass(cls)) ++model.ClassMatrix[prevClass][cls];
        if (last && k > 0) ++model.LastLetterRate[i];
        prevLetter = i;
        prevClass = cls;
    }
    ++model.WordCount;
    model.InputMaxLength = std::max(model.InputMaxLength, letters);
}

// Random words of letters, ｯ, ｰ, marks and other bytes in every order,
// counted with the built-in classes and with classes that make other
// letters carry the class before them.
TEST(CountWordTest, CountsAsTheRulesSayForAnyWordAndAnyClasses) {
    const std::string bytes = Hw("ｱｲｳｴｵｧｶｷﾊﾋﾝｯｰﾞﾟ･a");
    NameModel builtIn;
    ResetModel(builtIn);
    NameModel otherClasses = builtIn;
    std::mt19937 rng(5);
    for (std::int32_t& cls : otherClasses.LetterClass) cls = static_cast<std::int32_t>(rng() % 8);
    for (const NameModel& start : {builtIn, otherClasses}) {
        NameModel counted = start;
        NameModel expected = start;
        for (int n = 0; n < 3000; ++n) {
            std::string word;
            for (std::size_t length = rng() % 7; word.size() < length;)
                word += bytes[rng() % bytes.size()];
            CountWord(counted, word);
            CountPlainly(expected, word);
            ASSERT_TRUE(counted == expected)
                << "after word " << n << " of the classes " << start.LetterClass[0];
        }
    }
}

WordList Corpus(std::initializer_list<const char*> fullWidthWords) {
    WordList words;
    for (const char* word : fullWidthWords) words.Add(word);
    words.Sort();
    return words;
}

TEST(AnalyzeCorpusTest, ModelMaxLengthFromMeanAndLongestWord) {
    const struct {
        WordList words;
        int inputMax, modelMax;
    } cases[] = {
        // 2, 3 and 7 letters: mean 12 div 3 = 4, then 4 + (7 - 4) div 2.
        {Corpus({"\x83\x4A\x83\x41", "\x83\x65\x83\x58\x83\x67",
                 "\x83\x4A\x83\x5E\x83\x4A\x83\x69\x83\x65\x83\x58\x83\x67"}),
         7, 5},
        {Corpus({"\x83\x4A\x83\x41"}), 2, 2},
    };
    for (const auto& c : cases) {
        NameModel model;
        AnalyzeCorpus(model, c.words);
        EXPECT_EQ(model.InputMaxLength, c.inputMax);
        EXPECT_EQ(model.ModelMaxLength, c.modelMax);
    }
}

TEST(AnalyzeCorpusTest, RebuildsTheSameModelEachTime) {
    const WordList words = Corpus({"\x83\x4B\x81\x5B\x83\x66\x83\x93", "\x83\x70\x83\x93",
                                   "\x83\x57\x83\x83\x83\x80", "\x83\x4A\x83\x62\x83\x41"});
    NameModel first;
    AnalyzeCorpus(first, words);
    NameModel second = first;
    AnalyzeCorpus(second, words);
    EXPECT_TRUE(first == second);
}

TEST(AnalyzeCorpusTest, EmptyCorpusLeavesTheResetModel) {
    NameModel model;
    model.WordCount = 3;
    AnalyzeCorpus(model, WordList{});
    NameModel reset;
    ResetModel(reset);
    EXPECT_TRUE(model == reset);
}

TEST(AnalyzeCorpusTest, FinishedModelIsWeightedAndRanked) {
    // ガーデン パン ジャム ヴァイオリン ピョン ティ カッア
    const WordList words =
        Corpus({"\x83\x4B\x81\x5B\x83\x66\x83\x93", "\x83\x70\x83\x93", "\x83\x57\x83\x83\x83\x80",
                "\x83\x94\x83\x40\x83\x43\x83\x49\x83\x8A\x83\x93", "\x83\x73\x83\x87\x83\x93",
                "\x83\x65\x83\x42", "\x83\x4A\x83\x62\x83\x41"});
    NameModel model;
    AnalyzeCorpus(model, words);
    EXPECT_EQ(model.WordCount, 7);
    // ﾝ ends 4 of 7 words.
    EXPECT_EQ(model.LastLetterRate[LetterIndex(Hw("ﾝ")[0])], 4 * 100 / 7);
    for (int p = 0; p < AlphabetSize; ++p) {
        for (int q = 0; q < AlphabetSize; ++q) {
            EXPECT_GE(model.FollowMatrix[p][q], 0);
            EXPECT_LE(model.FollowMatrix[p][q], 400);
        }
        LetterRow sorted = model.FollowOrder[p];
        std::sort(sorted.begin(), sorted.end());
        for (int r = 0; r < AlphabetSize; ++r) ASSERT_EQ(sorted[r], r);
        for (int r = 1; r < AlphabetSize; ++r) {
            EXPECT_GE(model.FollowMatrix[p][model.FollowOrder[p][r - 1]],
                      model.FollowMatrix[p][model.FollowOrder[p][r]]);
        }
    }
    for (const auto& row : model.ClassMatrix) {
        for (int share : row) EXPECT_TRUE(share >= 0 && share <= 100);
    }
}

TEST(CountWordTest, CountersSaturateInsteadOfOverflowing) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    NameModel model;
    ResetModel(model);
    model.WordCount = Max;
    model.LetterCount = Max - 1;
    model.VoicedMarkCount = Max;
    model.LongVowelChances = Max;
    const int ka = LetterIndex(Hw("ｶ")[0]);
    model.FollowMatrix[ka][ka] = Max;
    model.FirstLetterRate[ka] = Max;
    model.LetterRate[ka] = Max;
    CountWord(model, Hw("ｶｶﾞｰ"));
    EXPECT_EQ(model.WordCount, Max);
    EXPECT_EQ(model.LetterCount, Max);
    EXPECT_EQ(model.VoicedMarkCount, Max);
    EXPECT_EQ(model.LongVowelChances, Max);
    EXPECT_EQ(model.FollowMatrix[ka][ka], Max);
    EXPECT_EQ(model.FirstLetterRate[ka], Max);
    EXPECT_EQ(model.LetterRate[ka], Max);
    EXPECT_EQ(model.LongMarkCount, 1);
}

}  // namespace
}  // namespace kanaforge
