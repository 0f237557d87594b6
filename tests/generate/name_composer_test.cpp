// DecideVoicing, RandomLength, the run maximum and the composition of whole
// names: exact paths with scripted draws, properties over many seeds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../model/TestKana.h"
#include "GenerateTestModels.h"
#include "InterfaceOnlyRandom.h"
#include "ScriptedRandom.h"
#include "generate/NameComposer.h"
#include "generate/SmallKanaAfterMark.h"
#include "model/CorpusAnalysis.h"
#include "text/HenkanJ.h"
#include "text/WordList.h"

namespace kanaforge {
namespace {

using test::ChainModel;
using test::Hw;
using test::HwByte;
using test::Idx;
using test::ScriptedRandom;

// One decision with its whole script. The test compares the number of calls with the size of
// draws, so a row pins how many draws are made as well as the mark, and an empty list means the
// letter is settled without drawing.
struct VoicingCase {
    const char* letter;
    int voicedRate;
    int semiVoicedRate;
    std::vector<int> draws;  // exactly the draws the decision makes
    Voicing expected;
};

class DecideVoicingTest : public testing::TestWithParam<VoicingCase> {};

TEST_P(DecideVoicingTest, DrawsInOrderOnlyWhereTheLetterAllows) {
    const VoicingCase& c = GetParam();
    NameModel model;
    model.VoicedRate = c.voicedRate;
    model.SemiVoicedRate = c.semiVoicedRate;
    ScriptedRandom random(c.draws);
    EXPECT_EQ(DecideVoicing(model, HwByte(c.letter), random), c.expected);
    EXPECT_EQ(random.Calls(), static_cast<int>(c.draws.size()));
    // Each draw is a percentage from 0 to 99, the 50/50 split between the two marks included.
    for (int n : random.Bounds()) EXPECT_EQ(n, 100);
}

// A draw wins when it is below the rate: 99 wins against 100, and 0 loses against 0. A ﾊ-row
// letter draws for both marks even when one rate is 0, and a third time only if both won. With ﾌ
// at 90/10, the draws 50, 5 lose ﾟ (50 is not below 10) and win ﾞ (5 is below 90), so no split is
// drawn.
const VoicingCase VoicingCases[] = {
    {"ｶ", 100, 0, {99}, Voicing::Voiced},
    {"ｳ", 100, 0, {5}, Voicing::Voiced},
    {"ｶ", 0, 0, {0}, Voicing::None},
    {"ﾊ", 100, 0, {0, 0}, Voicing::Voiced},
    // Both possible: 50 or less gives ﾞ, above 50 gives ﾟ.
    {"ﾊ", 100, 100, {0, 0, 50}, Voicing::Voiced},
    {"ﾎ", 100, 100, {99, 99, 51}, Voicing::SemiVoiced},
    {"ﾎ", 0, 100, {99, 99}, Voicing::SemiVoiced},
    // The semi-voiced draw comes first.
    {"ﾌ", 90, 10, {50, 5}, Voicing::Voiced},
    {"ﾌ", 90, 10, {5, 95}, Voicing::SemiVoiced},
    {"ﾁ", 100, 100, {}, Voicing::None},
    {"ﾂ", 100, 100, {}, Voicing::None},
    {"ｱ", 100, 100, {}, Voicing::None},
    {"ｰ", 100, 100, {}, Voicing::None},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecideVoicingTest, testing::ValuesIn(VoicingCases));

// The real generator decides from its buffered percents: the same mark and
// exactly the same draws as through the interface, for every letter, rates
// that never win, always win or lie between, and every place in the
// generator's buffer (its refills among them).
TEST(DecideVoicingTest, TheRealGeneratorDecidesAsTheInterfaceDoes) {
    const int rates[] = {-1, 0, 30, 50, 99, 100, 150};
    for (const int voicedRate : rates) {
        for (const int semiVoicedRate : rates) {
            NameModel model;
            model.VoicedRate = voicedRate;
            model.SemiVoicedRate = semiVoicedRate;
            // Both sources share a seed and run on through all 2,000 decisions of a rate pair.
            // Reseeding per decision would keep the test near the start of the stream and never
            // reach a refill.
            MersenneRandom real(7);
            test::InterfaceOnlyRandom reference(7);
            for (int decision = 0; decision < 2000; ++decision) {
                const unsigned char letter = LetterAt(decision % AlphabetSize);
                ASSERT_EQ(DecideVoicing(model, letter, real),
                          DecideVoicing(model, letter, reference))
                    << "rates " << voicedRate << "/" << semiVoicedRate << ", decision " << decision;
                // One more draw from each source shows whether the decision consumed the same
                // number. A slip can match by chance modulo 7, but the streams then stay shifted
                // and later decisions differ. The extra draw also moves each letter to other
                // places in the buffer.
                ASSERT_EQ(real.Next(7), reference.Next(7)) << "draws made, decision " << decision;
            }
        }
    }
}

TEST(RandomLengthTest, DrawsUntilAtLeastTheMinimum) {
    // Draws below the minimum are thrown away and repeated: for 2 to 14, the draws 0 and 1 are
    // rejected and 5 is taken. A minimum of 0 or less gives 0 at once. A maximum below the minimum
    // must not draw, because no draw could ever be accepted.
    const struct {
        int minLength, maxLength;
        std::vector<int> draws;
        int result;
    } cases[] = {
        {2, 14, {0, 1, 5}, 5}, {2, 2, {1, 0, 2}, 2}, {3, 3, {3}, 3}, {0, 14, {}, 0},
        {-1, 5, {}, 0},        {2, 1, {}, 2},  // a maximum below the minimum: the minimum, no draw
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(RandomLength(c.minLength, c.maxLength, random), c.result);
        EXPECT_EQ(random.Calls(), static_cast<int>(c.draws.size()));
        // The bound is exclusive, so the maximum itself can come up: for 2 to 2 the bound is 3 and
        // the draw 2 ends the loop.
        for (int n : random.Bounds()) EXPECT_EQ(n, c.maxLength + 1);
    }
}

// The chosen source is capped at 14, so 20 becomes 14, but a small value is passed on as it is: 1
// stays 1. Raising it to two letters is left to ComposeHalfWidthName.
TEST(RunMaxLengthTest, SourceAndCap) {
    NameModel model;
    model.ModelMaxLength = 6;
    model.InputMaxLength = 9;
    const struct {
        MaxLengthSource source;
        int custom, modelMax, inputMax, result;
    } cases[] = {
        {MaxLengthSource::Model, 3, 6, 9, 6},   {MaxLengthSource::Input, 3, 6, 9, 9},
        {MaxLengthSource::Custom, 3, 6, 9, 3},  {MaxLengthSource::Model, 3, 20, 9, 14},
        {MaxLengthSource::Input, 3, 6, 20, 14}, {MaxLengthSource::Model, 3, 1, 9, 1},
    };
    for (const auto& c : cases) {
        GenerationOptions options;
        options.maxLengthSource = c.source;
        options.customMaxLength = c.custom;
        model.ModelMaxLength = c.modelMax;
        model.InputMaxLength = c.inputMax;
        EXPECT_EQ(RunMaxLength(options, model), c.result);
    }
}

GenerationOptions Fixed(int length) {
    GenerationOptions options;
    options.lengthMode = LengthMode::Fixed;
    options.fixedLength = length;
    return options;
}

// Relies on the default length mode being variable; the rows that script length draws fail if that
// default changes.
GenerationOptions Variable() { return GenerationOptions{}; }

// ﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜ: no marks, no vowels, so each letter is exactly one draw.
const std::string Chain = Hw("ﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜ");

TEST(ComposeHalfWidthNameTest, ExactLettersAndDraws) {
    const NameModel model = ChainModel(Idx("ﾏ"));
    // Lengths are held to 2 to 14 in both modes. A fixed length ignores maxLength, as the row with
    // 14 letters and a maximum of 2 shows.
    const struct {
        const char* label;
        GenerationOptions options;
        int maxLength;
        std::vector<int> lengthDraws;
        int letters;
    } cases[] = {
        {"fixed 2: first and last letter only", Fixed(2), 14, {}, 2},
        {"fixed 5: three middle letters", Fixed(5), 14, {}, 5},
        {"fixed 14", Fixed(14), 2, {}, 14},
        {"fixed below 2 gives 2", Fixed(1), 14, {}, 2},
        {"fixed above 14 gives 14", Fixed(30), 14, {}, 14},
        {"variable", Variable(), 4, {0, 1, 3}, 3},
        {"variable, maximum 2", Variable(), 2, {2}, 2},
        {"variable, maximum below 2 gives 2 without a draw", Variable(), 1, {}, 2},
        {"variable, maximum 20 is capped", Variable(), 20, {14}, 14},
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.lengthDraws);
        // Once the length draws are used up, each pick gets 0 and follows Chain. The script can
        // then never run dry, so only the call count below reveals a surplus draw.
        random.RepeatForever(0);
        // A half-width letter is one byte, so substr counts letters.
        EXPECT_EQ(ComposeHalfWidthName(model, c.options, c.maxLength, random),
                  Chain.substr(0, c.letters))
            << c.label;
        const int lengthDraws = static_cast<int>(c.lengthDraws.size());
        EXPECT_EQ(random.Calls(), lengthDraws + c.letters) << c.label;
        // The length is settled before the first letter is picked. With a maximum of 4 and draws
        // 0, 1, 3, the bounds are 5, 5, 5 and then 100 for each of the three letters.
        for (int i = 0; i < random.Calls(); ++i) {
            EXPECT_EQ(random.Bounds()[i], i < lengthDraws ? std::min(c.maxLength, 14) + 1 : 100)
                << c.label;
        }
    }
}

TEST(ComposeHalfWidthNameTest, MarksFollowTheirLetters) {
    NameModel model = ChainModel(Idx("ﾊ"));
    model.VoicedRate = 100;
    model.SemiVoicedRate = 100;
    // ﾊ: pick, ﾟ draw, ﾞ draw, split 50; ﾋ: pick, ﾟ draw, ﾞ draw, split 51.
    ScriptedRandom random{0, 0, 0, 50, 0, 0, 0, 51};
    // Each letter's mark is decided before the next letter is picked, and the last letter gets a
    // mark too. Fixed(2) counts letters only, so the result has four bytes.
    EXPECT_EQ(ComposeHalfWidthName(model, Fixed(2), 14, random), Hw("ﾊﾞﾋﾟ"));
    EXPECT_EQ(random.Unused(), 0);
}

TEST(GenerateNameTest, ConvertsToFullWidthKatakana) {
    // The expected strings are Shift_JIS, two bytes per character. A letter and its mark merge
    // into one character; ｴ takes no mark and stays plain even at rate 100.
    const struct {
        const char* first;
        std::string expected;
    } cases[] = {
        {"ｶ", "\x83\x4B\x83\x4D"},  // ｶﾞｷﾞ → ガギ
        {"ｳ", "\x83\x94\x83\x47"},  // ｳﾞｴ → ヴエ
    };
    for (const auto& c : cases) {
        NameModel model = ChainModel(Idx(c.first));
        model.VoicedRate = 100;
        ScriptedRandom random;
        random.RepeatForever(0);
        EXPECT_EQ(GenerateName(model, Fixed(2), 14, random), c.expected) << c.first;
    }
}

// A model learned from words full of marks, small kana and long vowels.
NameModel LearnedModel() {
    WordList words;
    for (const char* word :
         {"ｼﾞｬﾑ",  "ｳﾞｧｲｵﾘﾝ", "ﾋﾟｮﾝ", "ﾃﾞｨｽｸ",   "ｷｬﾝﾃﾞｨ", "ｼﾞｪｯﾄ", "ﾊﾟｰﾃｨｰ", "ｶﾞｰﾃﾞﾝ",
          "ﾄﾞｩｰﾑ", "ﾋﾞｭｰ",    "ｺｰﾋｰ", "ﾁｮｺﾚｰﾄ",  "ﾌｧｲﾙ",   "ﾌｫﾙﾀﾞ", "ﾊﾞｯﾊ",   "ﾎﾟｯﾌﾟ",
          "ｽﾞｰﾑ",  "ｷｬｯﾁ",    "ｼｪｰｸ", "ﾐｭｰｼﾞｯｸ", "ｳｨﾝﾄﾞｳ", "ｳｪｰﾌﾞ", "ｳｫｰｸ",   "ﾆｭｰｽ",
          "ﾘｭｯｸ",  "ｷﾞｮｰｻﾞ",  "ﾋﾞｬｸ", "ｼﾞｮｰｶｰ",  "ｶｱｻﾝ",   "ｵｵｻﾞﾜ"}) {
        words.Add(ToFullWidthKatakana(ToFullWidth(Hw(word))));
    }
    words.Sort();
    NameModel model;
    AnalyzeCorpus(model, words);
    return model;
}

// A letter with its mark folded in; marked does not tell ﾞ from ﾟ.
struct Letter {
    unsigned char letter;
    bool marked;
};

// Makes the number of elements the name's length as the composer counts it: ﾊﾞﾋﾟ gives two
// letters, both marked.
std::vector<Letter> SplitLetters(const std::string& halfWidth) {
    std::vector<Letter> letters;
    for (char ch : halfWidth) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == VoicedMark || b == SemiVoicedMark) {
            // Fails for a mark at the start of the name and for a second mark on one letter.
            EXPECT_FALSE(letters.empty() || letters.back().marked) << "a mark without its letter";
            if (!letters.empty()) letters.back().marked = true;
        } else {
            EXPECT_NE(LetterIndex(b), -1) << "not a letter: " << int{b};
            letters.push_back({b, false});
        }
    }
    return letters;
}

// Accepts ァ to ヶ, which includes ヴ and ン, and the long vowel ー, which lies outside that range. The
// unsigned parameters matter: a signed char holding 0x83 would be negative and match nothing.
bool IsFullWidthKatakanaChar(unsigned char lead, unsigned char trail) {
    return (lead == 0x83 && trail >= 0x40 && trail <= 0x96) || (lead == 0x81 && trail == 0x5B);
}

TEST(GenerateNameTest, PropertiesOverManySeeds) {
    const NameModel model = LearnedModel();
    std::set<int> variableLengths;
    for (std::uint32_t seed = 1; seed <= 600; ++seed) {
        const bool fixed = seed % 2 == 0;
        // Even seeds run through all fixed lengths: seed 2 gives 3, seed 24 gives 14 and seed 26
        // gives 2 again.
        const int fixedLength = 2 + static_cast<int>(seed / 2 % 13);
        GenerationOptions options = fixed ? Fixed(fixedLength) : Variable();

        MersenneRandom halfRandom(seed);
        const std::string half = ComposeHalfWidthName(model, options, 14, halfRandom);
        // Starting again from the same seed makes full the same name as half, so the letters split
        // from one can be checked against the other.
        MersenneRandom fullRandom(seed);
        const std::string full = GenerateName(model, options, 14, fullRandom);

        const std::vector<Letter> letters = SplitLetters(half);
        const int length = static_cast<int>(letters.size());
        if (fixed) {
            EXPECT_EQ(length, fixedLength) << "seed " << seed;
        } else {
            EXPECT_TRUE(length >= 2 && length <= 14) << "seed " << seed;
            // Only variable names are collected; the fixed ones cover all 13 lengths by themselves
            // and would hide a gap.
            variableLengths.insert(length);
        }
        // A refused small kana after a marked letter only as a picker's fallback.
        for (int i = 1; i < length; ++i) {
            const Letter& prev = letters[i - 1];
            if (CanFollow(prev.letter, prev.marked, letters[i].letter)) continue;
            const LetterRow& order = model.FollowOrder[LetterIndex(prev.letter)];
            // A middle letter may fall back only to the first entry in the previous letter's row,
            // the final letter only to the last entry. In a name of five, i from 1 to 3 uses
            // order[0] and i = 4 uses order[AlphabetSize - 1].
            const int fallback = i + 1 < length ? order[0] : order[AlphabetSize - 1];
            EXPECT_EQ(LetterIndex(letters[i].letter), fallback) << "seed " << seed;
        }
        // Marks add nothing to the full-width size: ｼﾞｬﾑ is four half-width bytes but three
        // letters, so six bytes. This stops the test on a mismatch because the loop below reads
        // bytes in pairs.
        ASSERT_EQ(full.size(), 2 * letters.size()) << "seed " << seed;
        for (std::size_t i = 0; i < full.size(); i += 2) {
            EXPECT_TRUE(IsFullWidthKatakanaChar(full[i], full[i + 1])) << "seed " << seed;
        }
    }
    EXPECT_EQ(variableLengths.size(), 13u);  // every length 2..14 occurs
}

}  // namespace
}  // namespace kanaforge
