// ComputeRates, NormalizeModel and RankLetters on hand-built counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "TestKana.h"
#include "model/LetterRanking.h"
#include "model/ModelRates.h"

namespace kanaforge {
namespace {

using test::Idx;

// Pushes a product or a sum past 32 bits, and is the expected result where a value that no longer
// fits must stop at the limit instead of wrapping.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// Each rate is 100 × part div whole, rounded down. For part Max and whole 200000 that is
// 214748364700 div 200000 = 1073741: the result fits 32 bits although the product does not.
TEST(ComputeRatesTest, PercentOfEachCount) {
    const struct {
        std::int32_t part, whole, rate;
    } cases[] = {
        {3, 4, 75},
        {1, 3, 33},
        {5, 0, 0},               // a zero divisor leaves the rate at 0
        {5, 2, 250},             // more marks than letters: above 100, kept
        {Max, 200000, 1073741},  // the product needs 64 bits
        {Max, 1, Max},           // too large for 32 bits: saturated
    };
    for (const auto& c : cases) {
        NameModel model;
        // All three count pairs get the same part and whole, so one table row checks the
        // long-mark, voiced and semi-voiced rates alike.
        model.LongMarkCount = model.VoicedMarkCount = model.SemiVoicedMarkCount = c.part;
        model.LongVowelChances = model.VoiceableCount = model.SemiVoiceableCount = c.whole;
        ComputeRates(model);
        EXPECT_EQ(model.LongMarkRate, c.rate) << c.part << "/" << c.whole;
        EXPECT_EQ(model.VoicedRate, c.rate) << c.part << "/" << c.whole;
        EXPECT_EQ(model.SemiVoicedRate, c.rate) << c.part << "/" << c.whole;
    }
}

// Both divisions round down. With 3 letters in 2 words the mean is 1 and half the gap to 2 is 0,
// so the result is 1. In the Max row the gap is 0, but mean plus longest would not fit 32 bits.
TEST(ComputeModelMaxLengthTest, MeanPlusHalfTheGapToTheLongest) {
    const struct {
        std::int32_t letters, words, inputMax, modelMax;
    } cases[] = {{12, 3, 7, 5}, {2, 1, 2, 2}, {3, 2, 2, 1}, {Max, 1, Max, Max}};
    for (const auto& c : cases) {
        NameModel model;
        model.LetterCount = c.letters;
        model.WordCount = c.words;
        model.InputMaxLength = c.inputMax;
        ComputeModelMaxLength(model);
        EXPECT_EQ(model.ModelMaxLength, c.modelMax) << c.letters << "/" << c.words;
    }
}

// A model that holds counts: one word, a thousand letters, all else empty.
NameModel CountedModel() {
    // ResetModel is not used here because it puts a 1 into FollowMatrix for each compatible pair,
    // and those ones would distort the row sums below.
    NameModel model;
    model.WordCount = 1;
    model.LetterCount = 1000;
    // The follow weights look up the class of a letter, so the classes must be filled in even
    // though the counts stay empty.
    for (int i = 0; i < AlphabetSize; ++i) model.LetterClass[i] = LetterClassDigits[i] - '0';
    return model;
}

// Word-edge counts are divided by WordCount and LetterRate by LetterCount, rounded down: 200 div 3
// = 66 and 300 div 8 = 37.
TEST(NormalizeModelTest, WordAndLetterPercentages) {
    NameModel model = CountedModel();
    model.WordCount = 3;
    model.LetterCount = 8;
    model.FirstLetterRate[Idx("ｶ")] = 2;
    model.LastLetterRate[Idx("ﾝ")] = 3;
    model.LetterRate[Idx("ｶ")] = 3;
    NormalizeModel(model);
    EXPECT_EQ(model.FirstLetterRate[Idx("ｶ")], 66);
    EXPECT_EQ(model.LastLetterRate[Idx("ﾝ")], 100);
    EXPECT_EQ(model.LetterRate[Idx("ｶ")], 37);
}

// WordCount stays 1, so the letter total is the only one of the two divisors that is zero.
TEST(NormalizeModelTest, NoLettersLeavesLetterRatesZero) {
    NameModel model = CountedModel();
    model.LetterCount = 0;
    NormalizeModel(model);
    EXPECT_EQ(model.LetterRate, LetterRow{});
}

TEST(NormalizeModelTest, ClassWeightOfTheSixFirstLettersUsesRawCounts) {
    NameModel model = CountedModel();
    // With 100 words a count of 10 is also 10 percent, so a change in the results below comes from
    // the class weight alone.
    model.WordCount = 100;
    model.ClassMatrix[0][1] = 50;  // raw count; as a share of its row it would be 100
    // The weight is 100 plus the raw count, here 120, and 120 × 10 div 100 = 12. As a share this
    // cell would be 100 and give 20, so the class counts must be read before they are replaced by
    // shares.
    model.ClassMatrix[4][4] = 20;
    model.LastLetterRate[Idx("ｨ")] = 10;
    model.LastLetterRate[Idx("ｲ")] = 10;
    model.FirstLetterRate[Idx("ｦ")] = 10;
    model.FirstLetterRate[Idx("ｫ")] = 10;
    model.FirstLetterRate[Idx("ｵ")] = 10;
    NormalizeModel(model);
    EXPECT_EQ(model.LastLetterRate[Idx("ｨ")], 15);  // 150 × 10 div 100
    // ｲ has the same class as ｨ; the index, not the class, decides who is weighted.
    EXPECT_EQ(model.LastLetterRate[Idx("ｲ")], 10);  // index 12: not weighted
    EXPECT_EQ(model.FirstLetterRate[Idx("ｦ")], 12);
    EXPECT_EQ(model.FirstLetterRate[Idx("ｫ")], 12);
    EXPECT_EQ(model.FirstLetterRate[Idx("ｵ")], 10);
}

TEST(NormalizeModelTest, ClassWeightSaturatesOnAHugeCorpus) {
    NameModel model = CountedModel();
    // The weight becomes Max + 100, and applied to 100 percent it gives Max + 100 again, just past
    // the 32-bit limit.
    model.ClassMatrix[4][4] = Max;
    model.FirstLetterRate[Idx("ｦ")] = 1;  // 100 as a percent of the one word
    NormalizeModel(model);
    EXPECT_EQ(model.FirstLetterRate[Idx("ｦ")], Max);
}

TEST(NormalizeModelTest, ClassTransitionShares) {
    NameModel model = CountedModel();
    // Each share is rounded down by itself, so a row may add up to less than 100, here 99. A row
    // without transitions keeps its zeros.
    model.ClassMatrix[2] = {1, 1, 1, 0, 0, 0};
    model.ClassMatrix[3] = {Max, Max, 0, 0, 0, 0};  // the row sum needs 64 bits
    NormalizeModel(model);
    const std::array<std::int32_t, ClassCount> thirds{33, 33, 33, 0, 0, 0};
    const std::array<std::int32_t, ClassCount> halves{50, 50, 0, 0, 0, 0};
    const std::array<std::int32_t, ClassCount> zeros{};
    EXPECT_EQ(model.ClassMatrix[2], thirds);
    EXPECT_EQ(model.ClassMatrix[3], halves);
    EXPECT_EQ(model.ClassMatrix[0], zeros);
}

TEST(NormalizeModelTest, FollowWeightsRaisedByLetterRateAndClassShare) {
    NameModel model = CountedModel();
    // With 100 letters the letter counts below equal their percentages.
    model.LetterCount = 100;
    model.LetterRate[Idx("ｲ")] = 20;
    model.LetterRate[Idx("ｯ")] = 4;
    // ｶ is class 0 and ｲ is class 1, so the pair uses the share 10 from [0][1]. The raw count 1
    // would leave 90 at 90, so the shares must be ready before the follow weights are raised.
    model.ClassMatrix[0][0] = 9;  // with [0][1] the shares 90 and 10
    model.ClassMatrix[0][1] = 1;
    model.FollowMatrix[Idx("ｶ")][Idx("ｲ")] = 3;
    // The row sum is 4, so the pairs start at 75 and 25. ｲ goes 75 × 120 div 100 = 90, then 90 ×
    // 110 div 100 = 99. ｯ is class 6, which has no column in ClassMatrix.
    model.FollowMatrix[Idx("ｶ")][Idx("ｯ")] = 1;
    model.FollowMatrix[Idx("ｷ")][Idx("ｶ")] = Max;  // a huge row sums in 64 bits
    model.FollowMatrix[Idx("ｷ")][Idx("ｷ")] = Max;
    NormalizeModel(model);
    LetterRow ka{};
    ka[Idx("ｲ")] = 99;  // 75, then 90, then 99
    ka[Idx("ｯ")] = 26;  // 25, then 26; no class factor for ｯ
    EXPECT_EQ(model.FollowMatrix[Idx("ｶ")], ka);
    EXPECT_EQ(model.FollowMatrix[Idx("ｷ")][Idx("ｶ")], 50);
    EXPECT_EQ(model.FollowMatrix[Idx("ｻ")], LetterRow{});  // a row of zeros stays so
}

TEST(RankLettersTest, HighestFirstAndTiesInIndexOrder) {
    NameModel model;
    model.FirstLetterRate[Idx("ｶ")] = 30;
    model.FirstLetterRate[Idx("ｱ")] = 20;
    model.FirstLetterRate[Idx("ﾀ")] = 10;
    // The higher index is set first, so the tie with index 3 must be settled by index and not by
    // the order of assignment.
    model.FollowMatrix[7][40] = 5;
    model.FollowMatrix[7][3] = 5;
    model.FollowMatrix[7][50] = 9;
    model.FollowMatrix[7][1] = -4;  // signed: below the zeros
    RankLetters(model);

    // These are the indexes of ｶ, ｱ and ﾀ by falling rate; the other letters tie at 0 and follow
    // by index.
    std::vector<int> expectedFirst = {16, 11, 26};
    for (int j = 0; j < AlphabetSize; ++j) {
        if (j != 16 && j != 11 && j != 26) expectedFirst.push_back(j);
    }
    EXPECT_TRUE(std::equal(expectedFirst.begin(), expectedFirst.end(), model.FirstOrder.begin()));

    // Index 50 leads with 9, and 3 comes before 40 at the shared 5. Index 1 is held back here
    // because its negative value puts it after the zeros.
    std::vector<int> expectedRow = {50, 3, 40};
    for (int j = 0; j < AlphabetSize; ++j) {
        if (j != 50 && j != 3 && j != 40 && j != 1) expectedRow.push_back(j);
    }
    expectedRow.push_back(1);
    EXPECT_TRUE(std::equal(expectedRow.begin(), expectedRow.end(), model.FollowOrder[7].begin()));

    for (int r = 0; r < AlphabetSize; ++r) EXPECT_EQ(model.FollowOrder[0][r], r);  // all zeros
}

}  // namespace
}  // namespace kanaforge
