// The natural composition style: lengths, marks and letters drawn from the
// natural counts along exact scripted paths, the fallbacks to the standard
// steps, and the properties of whole names over many seeds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../model/TestKana.h"
#include "GenerateTestModels.h"
#include "ScriptedRandom.h"
#include "generate/NaturalComposer.h"
#include "generate/SmallKanaAfterMark.h"
#include "model/CorpusAnalysis.h"
#include "model/LetterRanking.h"
#include "model/ModelRates.h"
#include "text/HenkanJ.h"

namespace kanaforge {
namespace {

using test::BlankModel;
using test::ChainModel;
using test::Hw;
using test::HwByte;
using test::Idx;
using test::ScriptedRandom;

GenerationOptions Fixed(int length) {
    GenerationOptions options;
    options.lengthMode = LengthMode::Fixed;
    options.fixedLength = length;
    options.composeStyle = ComposeStyle::Natural;
    return options;
}

GenerationOptions Variable() {
    GenerationOptions options;
    options.composeStyle = ComposeStyle::Natural;
    return options;
}

struct LengthCase {
    const char* label;
    GenerationOptions options;
    int maxLength;
    std::map<int, int> wordLengths;  // length → words of it
    std::vector<int> draws;
    int bound;  // the n of every draw; 0 when none is made
    int length;
};

class NaturalLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(NaturalLengthTest, DrawsByTheCorpusLengths) {
    const LengthCase& c = GetParam();
    NaturalCounts natural;
    for (const auto& [length, words] : c.wordLengths) natural.WordLengths[length] = words;
    ScriptedRandom random(c.draws);
    EXPECT_EQ(NaturalLength(natural, c.options, c.maxLength, random), c.length) << c.label;
    EXPECT_EQ(random.Calls(), static_cast<int>(c.draws.size())) << c.label;
    for (int n : random.Bounds()) EXPECT_EQ(n, c.bound) << c.label;
}

const LengthCase LengthCases[] = {
    {"fixed", Fixed(7), 14, {{4, 5}}, {}, 0, 7},
    {"fixed above 14 gives 14", Fixed(30), 14, {}, {}, 0, 14},
    {"first share", Variable(), 14, {{4, 1}, {5, 3}}, {0}, 4, 4},
    {"second share", Variable(), 14, {{4, 1}, {5, 3}}, {1}, 4, 5},
    {"last draw", Variable(), 14, {{4, 1}, {5, 3}}, {3}, 4, 5},
    {"shorter than four left out", Variable(), 14, {{2, 50}, {3, 50}, {6, 2}}, {1}, 2, 6},
    {"longer than the maximum left out", Variable(), 6, {{6, 2}, {7, 50}}, {0}, 2, 6},
    {"maximum 20 capped at 14", Variable(), 20, {{14, 1}, {15, 50}}, {0}, 1, 14},
    {"maximum below four: 2..max", Variable(), 3, {{2, 1}, {3, 3}, {6, 9}}, {1}, 4, 3},
    {"no word of 4..max: 2..max", Variable(), 14, {{2, 4}}, {3}, 4, 2},
    {"no word of 2..max: evenly", Variable(), 5, {{9, 4}}, {1, 5}, 6, 5},
    {"maximum below two gives two", Variable(), 1, {{2, 4}}, {}, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, NaturalLengthTest, testing::ValuesIn(LengthCases));

// A letter with its mark, written in half-width form ("ｶﾞ", "ﾝ").
int Marked(const char* utf8) {
    const std::string half = Hw(utf8);
    int mark = NoMarkKind;
    if (half.size() > 1) mark = static_cast<unsigned char>(half[1]) == VoicedMark ? 1 : 2;
    return MarkedLetter(Idx(utf8), mark);
}

struct Sighting {
    const char* twoBack;
    const char* letter;  // with its mark
    int times;
};

struct VoicingCase {
    const char* label;
    const char* letter;
    std::vector<Sighting> afterN;  // the letters seen after ﾝ
    std::vector<int> draws;
    int bound;  // the n of every draw
    Voicing expected;
};

class DecideNaturalVoicingTest : public testing::TestWithParam<VoicingCase> {};

TEST_P(DecideNaturalVoicingTest, DrawsByTheMarksSeenInTheContext) {
    const VoicingCase& c = GetParam();
    NameModel model = BlankModel();
    model.VoicedRate = 100;  // the standard decision, when it is taken, voices
    NaturalCounts natural;
    for (const Sighting& s : c.afterN) {
        natural.PairFollow[Idx(s.twoBack)][Marked("ﾝ")][Marked(s.letter)] += s.times;
    }
    ScriptedRandom random(c.draws);
    EXPECT_EQ(DecideNaturalVoicing(model, natural, Marked("ﾝ"), HwByte(c.letter), random),
              c.expected)
        << c.label;
    EXPECT_EQ(random.Calls(), static_cast<int>(c.draws.size())) << c.label;
    for (int n : random.Bounds()) EXPECT_EQ(n, c.bound) << c.label;
}

const VoicingCase VoicingCases[] = {
    {"unmarked share", "ｶ", {{"ｱ", "ｶ", 2}, {"ｱ", "ｶﾞ", 6}}, {1}, 8, Voicing::None},
    {"voiced share", "ｶ", {{"ｱ", "ｶ", 2}, {"ｱ", "ｶﾞ", 6}}, {2}, 8, Voicing::Voiced},
    {"summed over the letters two back",
     "ｶ",
     {{"ｱ", "ｶ", 2}, {"ﾀ", "ｶﾞ", 3}},
     {2},
     5,
     Voicing::Voiced},
    {"other letters do not count", "ｶ", {{"ｱ", "ｷﾞ", 9}, {"ｱ", "ｶﾞ", 5}}, {4}, 5, Voicing::Voiced},
    {"semi-voiced share",
     "ﾊ",
     {{"ｱ", "ﾊ", 1}, {"ｱ", "ﾊﾞ", 2}, {"ｱ", "ﾊﾟ", 3}},
     {5},
     6,
     Voicing::SemiVoiced},
    {"never marked there: no draw", "ｶ", {{"ｱ", "ｶ", 9}}, {}, 0, Voicing::None},
    {"seen too rarely: the standard decision", "ｶ", {{"ｱ", "ｶﾞ", 4}}, {0}, 100, Voicing::Voiced},
    {"never seen: the standard decision", "ｶ", {}, {99}, 100, Voicing::Voiced},
    {"a letter that takes no mark: no draw", "ｱ", {{"ｱ", "ｱ", 9}}, {}, 0, Voicing::None},
    {"ｰ takes no mark", "ｰ", {}, {}, 0, Voicing::None},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecideNaturalVoicingTest, testing::ValuesIn(VoicingCases));

// The standard pickers of this model, where the natural ones fall back to
// them, spell the alphabet in order (ｱ→ｲ) and accept with the first draw.
NameModel PlainModel() { return ChainModel(Idx("ｱ")); }

struct Seen {
    const char* letter;  // with its mark
    int times;
};

struct NextCase {
    const char* label;
    const char* previous;    // with its mark
    std::vector<Seen> seen;  // after ｱ two back and previous
    int longMarkRate;
    std::vector<int> draws;  // after the scripted draws, 0 forever
    const char* expected;    // half-width letter, ｰ after a substitution
    int drawsMade;
};

class PickNaturalNextLetterTest : public testing::TestWithParam<NextCase> {};

TEST_P(PickNaturalNextLetterTest, RanksTheLettersSeenAfterThePair) {
    const NextCase& c = GetParam();
    NameModel model = PlainModel();
    model.LongMarkRate = c.longMarkRate;
    NaturalCounts natural;
    for (const Seen& s : c.seen) {
        natural.PairFollow[Idx("ｱ")][Marked(c.previous)][Marked(s.letter)] += s.times;
    }
    const std::string previous = Hw(c.previous);
    const LetterPick pick{HwByte(c.previous), model.LetterClass[Idx(c.previous)], Idx(c.previous)};
    const Voicing mark = previous.size() > 1 ? Voicing::Voiced : Voicing::None;
    ScriptedRandom random(c.draws);
    random.RepeatForever(0);
    const LetterPick next = PickNaturalNextLetter(model, natural, Idx("ｱ"), pick, mark, random);
    EXPECT_EQ(next.Letter, HwByte(c.expected)) << c.label;
    EXPECT_EQ(random.Calls(), c.drawsMade) << c.label;
}

const NextCase NextCases[] = {
    // ｷ 30 and ﾄ 10 of 40: weights 75 and 25, ｷ ranked first.
    {"top letter accepted", "ﾝ", {{"ｷ", 30}, {"ﾄ", 10}}, 0, {74}, "ｷ", 1},
    {"top refused, next accepted", "ﾝ", {{"ｷ", 30}, {"ﾄ", 10}}, 0, {75, 24}, "ﾄ", 2},
    {"marks of a letter count together", "ﾝ", {{"ｷ", 10}, {"ｷﾞ", 20}, {"ﾄ", 10}}, 0, {74}, "ｷ", 1},
    // After a marked ｶ the small ｬ is refused; ﾀ alone is left, weight 100.
    {"CanFollow after a mark", "ｶﾞ", {{"ｬ", 50}, {"ﾀ", 10}}, 0, {99}, "ﾀ", 1},
    // Fewer than MinPairSightings: the standard picker (ChainModel: ｱ→ｲ).
    {"seen too rarely: the standard picker", "ｱ", {{"ｶ", 9}}, 0, {0}, "ｲ", 1},
    // ｱ after ｶ repeats its vowel: with LongMarkRate 100 it becomes ｰ.
    {"long vowel", "ｶ", {{"ｱ", 20}}, 100, {0, 0}, "ｰ", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, PickNaturalNextLetterTest, testing::ValuesIn(NextCases));

TEST(PickNaturalLastLetterTest, RanksTheEndingsAndLeavesOutSmallTsu) {
    const struct {
        const char* label;
        std::vector<std::pair<const char*, int>> endings;  // after ｱ
        std::vector<int> draws;
        const char* expected;
    } cases[] = {
        {"ﾝ alone once ｯ is left out", {{"ﾝ", 30}, {"ｯ", 70}}, {99}, "ﾝ"},
        {"ranked by share", {{"ﾝ", 30}, {"ｲ", 10}}, {80, 20}, "ｲ"},
        // Fewer than MinPairSightings: the standard picker, which walks
        // FollowOrder of ｱ (ｲ first) accepting by LastLetterRate (100).
        {"seen too rarely: the standard picker", {{"ﾝ", 9}}, {0}, "ｲ"},
    };
    for (const auto& c : cases) {
        const NameModel model = PlainModel();
        NaturalCounts natural;
        for (const auto& [letter, times] : c.endings)
            natural.Endings[Idx("ｱ")][Idx(letter)] = times;
        const LetterPick previous{HwByte("ｱ"), 0, Idx("ｱ")};
        ScriptedRandom random(c.draws);
        const LetterPick last =
            PickNaturalLastLetter(model, natural, previous, Voicing::None, random);
        EXPECT_EQ(last.Letter, HwByte(c.expected)) << c.label;
        EXPECT_EQ(random.Unused(), 0) << c.label;
    }
}

// Learns from half-width words, each counted as often as it is listed.
struct Learned {
    NameModel model;
    NaturalCounts natural;
};

Learned LearnFrom(const std::vector<std::string>& halfWidthWords) {
    Learned learned;
    ResetModel(learned.model);
    for (const std::string& word : halfWidthWords) CountWord(learned.model, learned.natural, word);
    ComputeRates(learned.model);
    ComputeModelMaxLength(learned.model);
    NormalizeModel(learned.model);
    RankLetters(learned.model);
    return learned;
}

struct Letter {
    unsigned char letter;
    int mark;
};

std::vector<Letter> SplitLetters(const std::string& halfWidth) {
    std::vector<Letter> letters;
    for (char ch : halfWidth) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == VoicedMark || b == SemiVoicedMark) {
            EXPECT_FALSE(letters.empty() || letters.back().mark != 0) << "a mark without a letter";
            if (!letters.empty()) letters.back().mark = b == VoicedMark ? 1 : 2;
        } else {
            EXPECT_NE(LetterIndex(b), -1) << "not a letter: " << int{b};
            letters.push_back({b, 0});
        }
    }
    return letters;
}

// In this corpus ｶ at the start of a word is always plain and after ﾝ
// always voiced, while overall about half of the ｶ are voiced: the marks
// must follow the context, not the overall rate.
TEST(ComposeNaturalHalfWidthNameTest, MarksFollowTheirContext) {
    std::vector<std::string> words;
    for (int i = 0; i < 20; ++i) {
        for (const char* word : {"ｶﾝｶﾞ", "ｶﾀﾝｶﾞ", "ｶﾝｶﾞﾀ", "ﾀﾝｶﾞ", "ｱﾝｶﾞ", "ｶｱﾀ"}) {
            words.push_back(Hw(word));
        }
    }
    const Learned learned = LearnFrom(words);
    int initialKa = 0;
    int kaAfterN = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        MersenneRandom random(seed);
        const std::vector<Letter> letters = SplitLetters(
            ComposeNaturalHalfWidthName(learned.model, learned.natural, Variable(), 14, random));
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (letters[i].letter != HwByte("ｶ")) continue;
            if (i == 0) {
                ++initialKa;
                EXPECT_EQ(letters[i].mark, 0) << "seed " << seed;
            } else if (letters[i - 1].letter == HwByte("ﾝ")) {
                ++kaAfterN;
                EXPECT_EQ(letters[i].mark, 1) << "seed " << seed;
            }
        }
    }
    EXPECT_GT(initialKa, 50);
    EXPECT_GT(kaAfterN, 50);
}

bool IsFullWidthKatakanaChar(unsigned char lead, unsigned char trail) {
    return (lead == 0x83 && trail >= 0x40 && trail <= 0x96) || (lead == 0x81 && trail == 0x5B);
}

TEST(GenerateNaturalNameTest, PropertiesOverManySeeds) {
    WordList corpus;
    for (const char* word :
         {"ｼﾞｬﾑ",  "ｳﾞｧｲｵﾘﾝ", "ﾋﾟｮﾝ", "ﾃﾞｨｽｸ",   "ｷｬﾝﾃﾞｨ", "ｼﾞｪｯﾄ", "ﾊﾟｰﾃｨｰ", "ｶﾞｰﾃﾞﾝ",
          "ﾄﾞｩｰﾑ", "ﾋﾞｭｰ",    "ｺｰﾋｰ", "ﾁｮｺﾚｰﾄ",  "ﾌｧｲﾙ",   "ﾌｫﾙﾀﾞ", "ﾊﾞｯﾊ",   "ﾎﾟｯﾌﾟ",
          "ｽﾞｰﾑ",  "ｷｬｯﾁ",    "ｼｪｰｸ", "ﾐｭｰｼﾞｯｸ", "ｳｨﾝﾄﾞｳ", "ｳｪｰﾌﾞ", "ｳｫｰｸ",   "ﾆｭｰｽ",
          "ﾘｭｯｸ",  "ｷﾞｮｰｻﾞ",  "ﾋﾞｬｸ", "ｼﾞｮｰｶｰ",  "ｶｱｻﾝ",   "ｵｵｻﾞﾜ"}) {
        corpus.Add(ToFullWidthKatakana(ToFullWidth(Hw(word))));
    }
    corpus.Sort();
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, corpus);
    const int maxLength = RunMaxLength(Variable(), model);
    for (std::uint32_t seed = 1; seed <= 600; ++seed) {
        const bool fixed = seed % 2 == 0;
        const int fixedLength = 2 + static_cast<int>(seed / 2 % 13);
        const GenerationOptions options = fixed ? Fixed(fixedLength) : Variable();

        MersenneRandom halfRandom(seed);
        const std::string half =
            ComposeNaturalHalfWidthName(model, natural, options, maxLength, halfRandom);
        MersenneRandom fullRandom(seed);
        const std::string full = GenerateName(model, natural, options, maxLength, fullRandom);

        const std::vector<Letter> letters = SplitLetters(half);
        const int length = static_cast<int>(letters.size());
        if (fixed) {
            EXPECT_EQ(length, fixedLength) << "seed " << seed;
        } else {
            EXPECT_TRUE(length >= MinNaturalLength && length <= maxLength) << "seed " << seed;
        }
        for (int i = 0; i < length; ++i) {
            const Letter& letter = letters[i];
            // A mark only on a letter that may take it.
            EXPECT_TRUE(letter.mark != 1 || VoiceableSet.Contains(letter.letter)) << seed;
            EXPECT_TRUE(letter.mark != 2 || SemiVoiceableSet.Contains(letter.letter)) << seed;
            if (i == 0) continue;
            // A refused small kana after a marked letter only as the
            // fallback of a standard picker.
            const Letter& prev = letters[i - 1];
            if (CanFollow(prev.letter, prev.mark != 0, letter.letter)) continue;
            const LetterRow& order = model.FollowOrder[LetterIndex(prev.letter)];
            const int fallback = i + 1 < length ? order[0] : order[AlphabetSize - 1];
            EXPECT_EQ(LetterIndex(letter.letter), fallback) << "seed " << seed;
        }
        ASSERT_EQ(full.size(), 2 * letters.size()) << "seed " << seed;
        for (std::size_t i = 0; i < full.size(); i += 2) {
            EXPECT_TRUE(IsFullWidthKatakanaChar(full[i], full[i + 1])) << "seed " << seed;
        }
    }
}

TEST(GenerateNaturalNameTest, TheStandardStyleIgnoresTheNaturalCounts) {
    const NameModel model = ChainModel(Idx("ﾏ"));
    NaturalCounts natural;
    natural.WordLengths[5] = 100;
    for (GenerationOptions options : {Fixed(6), Variable()}) {
        options.composeStyle = ComposeStyle::Standard;
        MersenneRandom withCounts(7);
        MersenneRandom alone(7);
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(GenerateName(model, natural, options, 14, withCounts),
                      GenerateName(model, options, 14, alone));
        }
    }
}

}  // namespace
}  // namespace kanaforge
