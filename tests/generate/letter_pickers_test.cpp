// The three pickers, CanFollow and the long-vowel substitution, with
// hand-built models and scripted draws.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "../model/TestKana.h"
#include "GenerateTestModels.h"
#include "ScriptedRandom.h"
#include "generate/GenerationOptions.h"
#include "generate/LetterPickers.h"
#include "generate/SmallKanaAfterMark.h"

namespace kanaforge {
namespace {

using test::BlankModel;
using test::Hw;
using test::HwByte;
using test::Idx;
using test::OrderWithFront;
using test::ScriptedRandom;

// Drives the pickers with a blank model shaped by each test and with draws fixed in advance, then
// checks both the pick and the number of draws. A draw wins when it is below the rate it is made
// against, so 49 wins against 50 and 50 loses. Counting the draws catches a change that consumes
// one more or one less even if the same letter comes out. A LetterPick carries its class along
// with its letter, and the class of the previous pick decides whether a vowel becomes ｰ. Pick
// builds such a previous letter with its built-in class. Two parameterized suites cover the
// fallbacks and the long-vowel rule, and the tests at the end compare CanFollow with a table
// written out by hand.
LetterPick Pick(const char* letter) {
    const int index = Idx(letter);
    return LetterPick{HwByte(letter), LetterClassDigits[index] - '0', index};
}

// The class is passed in and not looked up from the letter, because a ｰ that replaced a vowel
// keeps that vowel's class.
void ExpectPick(const LetterPick& actual, const char* letter, int cls) {
    EXPECT_EQ(actual.Letter, HwByte(letter)) << letter;
    EXPECT_EQ(actual.Index, LetterIndex(HwByte(letter))) << letter;
    EXPECT_EQ(actual.Class, cls) << letter;
}

// The bound is what makes a rate a percentage, so a picker drawing from another range would shift
// all the chances while still returning plausible letters.
void ExpectAllDrawsOfHundred(const ScriptedRandom& random) {
    for (int n : random.Bounds()) EXPECT_EQ(n, 100);
}

TEST(PickFirstLetterTest, NoPositiveRateMeansNoDrawAndTheTopRankedLetter) {
    NameModel model = BlankModel();
    model.FirstOrder = OrderWithFront({Idx("ﾄ"), Idx("ｶ")});
    // A negative rate counts as no rate. If ｶ were drawn for, the empty script would report a
    // failure.
    model.FirstLetterRate[Idx("ｶ")] = -5;
    ScriptedRandom random;
    ExpectPick(PickFirstLetter(model, random), "ﾄ", 4);
    EXPECT_EQ(random.Calls(), 0);
}

TEST(PickFirstLetterTest, WalksTheRankingDrawingAgainstEachRate) {
    NameModel model = BlankModel();
    model.FirstOrder = OrderWithFront({Idx("ｶ"), Idx("ｻ"), Idx("ｱ")});
    model.FirstLetterRate[Idx("ｶ")] = 30;
    model.FirstLetterRate[Idx("ｱ")] = 20;
    model.LongMarkRate = 100;       // the first letter is never substituted
    ScriptedRandom random{30, 19};  // ｶ loses at 30 (not below), ｻ has no rate, ｱ wins
    ExpectPick(PickFirstLetter(model, random), "ｱ", 0);
    EXPECT_EQ(random.Calls(), 2);
    ExpectAllDrawsOfHundred(random);
}

TEST(PickFirstLetterTest, RateOfHundredOrMoreAlwaysWins) {
    // 250 shows that a rate above the range of the draws needs no clamping to win.
    for (int rate : {100, 250}) {
        NameModel model = BlankModel();
        model.FirstOrder = OrderWithFront({Idx("ﾐ")});
        model.FirstLetterRate[Idx("ﾐ")] = rate;
        // The highest draw that a bound of 100 allows: if 99 wins, all lower draws win too.
        ScriptedRandom random{99};
        ExpectPick(PickFirstLetter(model, random), "ﾐ", 1);
    }
}

TEST(PickNextLetterTest, RefusedSmallKanaIsPassedWithoutADraw) {
    NameModel model = BlankModel();
    // ｬ is ranked ahead of ﾀ, so the picker has to deal with it first in both halves of the test.
    model.FollowOrder[Idx("ｶ")] = OrderWithFront({Idx("ｬ"), Idx("ﾀ")});
    model.FollowMatrix[Idx("ｶ")][Idx("ｬ")] = 100;
    model.FollowMatrix[Idx("ｶ")][Idx("ﾀ")] = 50;
    {
        // Just below the 50 of ﾀ. Had ｬ been drawn for, 49 would have won against its 100 and ｬ
        // would have come out.
        ScriptedRandom random{49};
        ExpectPick(PickNextLetter(model, Pick("ｶ"), true, random), "ﾀ", 0);
        EXPECT_EQ(random.Calls(), 1);
    }
    {
        ScriptedRandom random{99};  // unmarked: ｬ admitted, and 100 always wins
        ExpectPick(PickNextLetter(model, Pick("ｶ"), false, random), "ｬ", 0);
        EXPECT_EQ(random.Calls(), 1);
    }
}

TEST(PickLastLetterTest, DrawsAgainstLastLetterRateEvenAtZero) {
    NameModel model = BlankModel();
    model.FollowOrder[Idx("ﾏ")] = OrderWithFront({Idx("ﾅ"), Idx("ﾆ")});
    // For the last letter a weight just admits a candidate and does not set its chance: ﾅ with
    // weight 100 loses, while ﾆ with weight 1 wins through its last-letter rate of 50.
    model.FollowMatrix[Idx("ﾏ")][Idx("ﾅ")] = 100;
    model.FollowMatrix[Idx("ﾏ")][Idx("ﾆ")] = 1;
    model.LastLetterRate[Idx("ﾆ")] = 50;
    ScriptedRandom random{0, 10};  // ﾅ: rate 0, the draw of 0 loses; ﾆ wins
    ExpectPick(PickLastLetter(model, Pick("ﾏ"), false, random), "ﾆ", 1);
    // ﾅ costs a draw even though its rate is 0. The first-letter picker differs: there a letter
    // without a rate is passed with no draw.
    EXPECT_EQ(random.Calls(), 2);
    ExpectAllDrawsOfHundred(random);
}

TEST(PickLastLetterTest, RefusedSmallKanaIsPassed) {
    NameModel model = BlankModel();
    model.FollowOrder[Idx("ﾊ")] = OrderWithFront({Idx("ｮ"), Idx("ﾝ")});
    model.FollowMatrix[Idx("ﾊ")][Idx("ｮ")] = 100;
    model.FollowMatrix[Idx("ﾊ")][Idx("ﾝ")] = 100;
    // With 100 for all letters ｮ would win the first draw if it were admitted, so ﾝ can come out
    // only because ｮ is refused.
    model.LastLetterRate.fill(100);
    ScriptedRandom random{99};
    ExpectPick(PickLastLetter(model, Pick("ﾊ"), true, random), "ﾝ", 5);
    EXPECT_EQ(random.Calls(), 1);
}

// A picker that finds no letter takes its fallback: after walking its
// ranking 101 times without a winning draw, or at once when no candidate
// may be drawn for. Each case gives the picker with its previous letter,
// what the model holds beyond BlankModel, and the draw that always loses.
struct FallbackCase {
    const char* name;
    // A plain function pointer cannot capture, so the previous letter and its mark are fixed in
    // the small wrapper functions below.
    LetterPick (*pick)(const NameModel&, RandomSource&);
    // Applied to a fresh BlankModel, so a case states just what differs from all-zero weights and
    // rates.
    void (*shape)(NameModel&);
    int losingDraw;      // every draw gives this
    const char* letter;  // the fallback
    int cls;
    int draws;  // draws made before giving up
};

LetterPick First(const NameModel& model, RandomSource& random) {
    return PickFirstLetter(model, random);
}
// ﾏ is unmarked here, so no small kana is refused and the weights alone decide which letters are
// drawn for.
LetterPick NextAfterMa(const NameModel& model, RandomSource& random) {
    return PickNextLetter(model, Pick("ﾏ"), false, random);
}
LetterPick LastAfterMa(const NameModel& model, RandomSource& random) {
    return PickLastLetter(model, Pick("ﾏ"), false, random);
}
// After a marked ｶ the small ｬ is refused, yet as a fallback it comes out.
LetterPick NextAfterMarkedKa(const NameModel& model, RandomSource& random) {
    return PickNextLetter(model, Pick("ｶ"), true, random);
}
// The mark makes ｮ a refused successor of ｶ, which the last-letter fallback has to ignore.
LetterPick LastAfterMarkedKa(const NameModel& model, RandomSource& random) {
    return PickLastLetter(model, Pick("ｶ"), true, random);
}

// The expected count is this times the candidates drawn for in one pass: one candidate gives 101
// draws, two give 202.
constexpr int Passes = 101;

// clang-format off
const FallbackCase FallbackCases[] = {
    {"first letter: the top-ranked after 101 passes", First,
     [](NameModel& m) {
         // ｦ leads the ranking without a rate, so it is never drawn for and can come out only as
         // the fallback. ﾛ takes one losing draw a pass, 99 against 1.
         m.FirstOrder = OrderWithFront({Idx("ｦ"), Idx("ﾛ")});
         m.FirstLetterRate[Idx("ﾛ")] = 1;
     },
     99, "ｦ", 4, Passes},
    {"next letter: the top-ranked after 101 passes", NextAfterMa,
     [](NameModel& m) {
         // ﾅ has no weight and adds no draws, yet it is the fallback because of its rank. ﾆ and ﾇ
         // take the two draws of each pass.
         m.FollowOrder[Idx("ﾏ")] = OrderWithFront({Idx("ﾅ"), Idx("ﾆ"), Idx("ﾇ")});
         m.FollowMatrix[Idx("ﾏ")][Idx("ﾆ")] = 1;
         m.FollowMatrix[Idx("ﾏ")][Idx("ﾇ")] = 1;
     },
     99, "ﾅ", 0, 2 * Passes},
    {"next letter: every candidate drawn for, 101 times", NextAfterMa,
     [](NameModel& m) { m.FollowMatrix[Idx("ﾏ")].fill(1); },
     99, "ｦ", 4, AlphabetSize * Passes},
    {"last letter: the lowest-ranked after 101 passes of losing draws", LastAfterMa,
     [](NameModel& m) { m.FollowMatrix[Idx("ﾏ")][Idx("ﾅ")] = 100; },  // ﾝ ranks last
     0, "ﾝ", 5, Passes},
    {"next letter: an empty row gives the top-ranked, even a refused one", NextAfterMarkedKa,
     [](NameModel& m) {
         m.FollowOrder[Idx("ｶ")] = OrderWithFront({Idx("ｬ"), Idx("ﾀ")});
         // A negative weight does not make ﾀ a candidate, so the row counts as empty and the
         // picker gives up without a draw.
         m.FollowMatrix[Idx("ｶ")][Idx("ﾀ")] = -3;
     },
     99, "ｬ", 0, 0},
    {"last letter: an empty row gives the lowest-ranked, even a refused one", LastAfterMarkedKa,
     [](NameModel& m) {
         // In alphabet order a letter's index is also its rank, so swapping two entries moves ｮ to
         // the end and ﾝ into its old place.
         LetterRow order = OrderWithFront({});
         std::swap(order[Idx("ｮ")], order[AlphabetSize - 1]);  // ｮ ranked last
         m.FollowOrder[Idx("ｶ")] = order;
         // Any candidate would win at once with these rates, so the fallback shows that the empty
         // row is noticed before they are used.
         m.LastLetterRate.fill(100);
     },
     99, "ｮ", 4, 0},
};
// clang-format on

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class FallbackTest : public testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackTest, TakesTheFallbackLetter) {
    const FallbackCase& c = GetParam();
    NameModel model = BlankModel();
    c.shape(model);
    ScriptedRandom random;
    // Needed because the script is empty: without a repeated value the first draw would be
    // reported as a failure. The value must stay below 100, the bound of the draws.
    random.RepeatForever(c.losingDraw);
    ExpectPick(c.pick(model, random), c.letter, c.cls);
    // Covers the fallback as well, which must not add a draw of its own to those of the passes.
    EXPECT_EQ(random.Calls(), c.draws);
}

INSTANTIATE_TEST_SUITE_P(Cases, FallbackTest, testing::ValuesIn(FallbackCases));

struct LongVowelCase {
    const char* letter;
    int cls;
    // Must equal cls for a vowel to be replaced: ｱ (0) after ｶ (0) qualifies, ｲ (1) after ｶ (0)
    // does not.
    int previousClass;
    int rate;
    // Also states how many draws are allowed. A repeated vowel takes one even at rate 0; an empty
    // list means that the rule must decide without drawing.
    std::vector<int> draws;
    const char* result;
};

class ApplyLongVowelTest : public testing::TestWithParam<LongVowelCase> {};

TEST_P(ApplyLongVowelTest, SubstitutesOnlyARepeatedVowel) {
    const LongVowelCase& c = GetParam();
    NameModel model = BlankModel();
    model.LongMarkRate = c.rate;
    ScriptedRandom random(c.draws);
    const LetterPick in{HwByte(c.letter), c.cls, Idx(c.letter)};
    const LetterPick out = ApplyLongVowel(model, in, c.previousClass, random);
    EXPECT_EQ(out.Letter, HwByte(c.result));
    EXPECT_EQ(out.Index, Idx(c.result));
    EXPECT_EQ(out.Class, c.cls);  // the vowel's class is kept
    EXPECT_EQ(random.Calls(), static_cast<int>(c.draws.size()));
    EXPECT_EQ(random.Unused(), 0);
}

// clang-format off
const LongVowelCase LongVowelCases[] = {
    {"ｱ", 0, 0, 100, {99}, "ｰ"},  // ｱ after ｶ
    {"ｱ", 0, 0, 0, {0}, "ｱ"},
    {"ｳ", 2, 2, 50, {49}, "ｰ"},
    {"ｳ", 2, 2, 50, {50}, "ｳ"},
    {"ｲ", 1, 0, 100, {}, "ｲ"},   // ｲ after ｶ: no draw
    {"ｱ", 0, 6, 100, {}, "ｱ"},   // after ｯ
    {"ｱ", 0, 7, 100, {}, "ｱ"},   // after a chosen ｰ
    {"ｧ", 0, 0, 100, {}, "ｧ"},   // small kana are no vowel letters
    {"ｶ", 0, 0, 100, {}, "ｶ"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ApplyLongVowelTest, testing::ValuesIn(LongVowelCases));

TEST(PickNextLetterTest, SubstitutionFollowsThePickAndChains) {
    NameModel model = BlankModel();
    model.LongMarkRate = 100;
    model.FollowOrder[Idx("ｶ")] = OrderWithFront({Idx("ｱ")});
    model.FollowMatrix[Idx("ｶ")][Idx("ｱ")] = 100;
    // The second pick starts from ｰ, so it reads the row of ｰ and not that of the vowel replaced.
    // That row needs its own successor.
    model.FollowOrder[Idx("ｰ")] = OrderWithFront({Idx("ｱ")});
    model.FollowMatrix[Idx("ｰ")][Idx("ｱ")] = 100;
    // Two draws for each pick: 0 wins ｱ against its weight of 100, then 99 wins the substitution
    // against a rate of 100.
    ScriptedRandom random{0, 99, 0, 99};
    const LetterPick first = PickNextLetter(model, Pick("ｶ"), false, random);
    ExpectPick(first, "ｰ", 0);
    // The ｰ keeps the class of ｱ, so a further ｱ becomes ｰ again.
    ExpectPick(PickNextLetter(model, first, false, random), "ｰ", 0);
    EXPECT_EQ(random.Calls(), 4);
}

TEST(PickLastLetterTest, SubstitutesAfterTheFallbackToo) {
    NameModel model = BlankModel();
    model.LongMarkRate = 100;
    LetterRow order = OrderWithFront({});
    // Puts ｱ at the end of the ranking. The row of ｶ has no weights, so ｱ is taken as the fallback
    // without a draw and only then becomes ｰ.
    std::swap(order[Idx("ｱ")], order[AlphabetSize - 1]);
    model.FollowOrder[Idx("ｶ")] = order;
    ScriptedRandom random{0};  // only the substitution draws
    ExpectPick(PickLastLetter(model, Pick("ｶ"), false, random), "ｰ", 0);
    EXPECT_EQ(random.Calls(), 1);
}

// The pairs a marked letter may form with a small kana, written out here
// independently of the table under test.
const std::map<std::string, std::string> AllowedBeforeSmallKana = {
    {"ｧ", "ｳ"}, {"ｨ", "ｳﾃ"}, {"ｩ", "ﾄ"},     {"ｪ", "ｳｼ"},
    {"ｫ", "ｳ"}, {"ｬ", "ｷｼ"}, {"ｭ", "ｷｼﾃﾄﾋ"}, {"ｮ", "ｷｼﾋ"},
};

TEST(CanFollowTest, EveryPairOfBytesMarkedOrNot) {
    std::map<unsigned char, std::string> rows;
    // Turns the readable table into single half-width bytes, the form that CanFollow takes.
    for (const auto& [small, before] : AllowedBeforeSmallKana) rows[HwByte(small)] = Hw(before);
    // The counters are int because an unsigned char would wrap from 255 to 0 and the loops would
    // not end.
    for (int prev = 0; prev < 256; ++prev) {
        for (int candidate = 0; candidate < 256; ++candidate) {
            const auto p = static_cast<unsigned char>(prev);
            const auto c = static_cast<unsigned char>(candidate);
            const auto row = rows.find(c);
            const bool restricted = row != rows.end();
            // A pair is listed when the previous byte occurs in the candidate's row: for ｨ the row
            // is ｳﾃ, so ﾃ is listed and ﾄ is not.
            const bool listed =
                restricted && row->second.find(static_cast<char>(p)) != std::string::npos;
            ASSERT_TRUE(CanFollow(p, false, c)) << prev << " " << candidate;
            // Candidates without a row are admitted after a mark as well, among them ｯ and bytes
            // that are no kana. ASSERT stops at the first wrong pair out of 65,536.
            ASSERT_EQ(CanFollow(p, true, c), !restricted || listed) << prev << " " << candidate;
        }
    }
}

// Checks single pairs without going through the table above, so a slip in that table cannot hide a
// wrong answer for them.
TEST(CanFollowTest, NamedPairsAfterAMark) {
    const struct {
        const char* prev;
        const char* candidate;
        bool admitted;
    } cases[] = {{"ｼ", "ｬ", true},  {"ｶ", "ｬ", false}, {"ﾊ", "ｮ", false},
                 {"ﾋ", "ｮ", true},  {"ｳ", "ｧ", true},  {"ﾃ", "ｨ", true},
                 {"ﾄ", "ｨ", false}, {"ｶ", "ｯ", true},  {"ﾊ", "ｯ", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(CanFollow(HwByte(c.prev), true, HwByte(c.candidate)), c.admitted)
            << c.prev << c.candidate;
    }
}

}  // namespace
}  // namespace kanaforge
