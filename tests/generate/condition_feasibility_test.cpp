// Conditions no name can meet, found before composing, on hand-built models
// whose letters are known: the chain model begins every name with ｶ and
// follows each letter by the next one in the alphabet (ｶ ｷ ｸ ... ﾃ in 14).
#include <gtest/gtest.h>

#include <functional>

#include "../model/TestKana.h"
#include "../support/SjisText.h"
#include "GenerateTestModels.h"
#include "generate/ConditionFeasibility.h"
#include "generate/NameComposer.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge {
namespace {

using test::BlankModel;
using test::ChainModel;
using test::Idx;
using test::OrderWithFront;
using test::Sjis;

// Checks what FindImpossibleCondition reports about conditions that a model's names cannot meet:
// the reason, the kind of condition and the words involved. Each row of the table joins a model
// builder, options and a function that sets conditions to the report it should give, and one test
// runs the rows with a fresh model and fresh conditions. Words are written in full-width kana and
// turned into Shift_JIS bytes, while the models are addressed by half-width letters through Idx.
// The last test analyses a small corpus instead, compares the two compose styles on it, and then
// composes names to confirm that a condition found possible is met.
GenerationOptions Fixed(int length) {
    GenerationOptions options;
    options.lengthMode = LengthMode::Fixed;
    options.fixedLength = length;
    return options;
}

// Keeps the order of the words, which matters for starts: when none is possible, the report names
// the first one given.
std::vector<std::string> Words(std::initializer_list<const char*> words) {
    std::vector<std::string> bytes;
    for (const char* word : words) bytes.push_back(Sjis(word));
    return bytes;
}

// What a report should hold. A row states the reason, kind and word, and the details after them
// just where its reason fills them; the defaults are compared too.
struct Expected {
    Impossibility reason;
    ConditionKind kind;
    const char* word;
    // How many starts were tried together. For キ and サ on the chain model the word is キ and this
    // is 2.
    int alternatives = 1;
    // Filled for LongerThanNames: 3 under Fixed(3), and 2 for the default options on the chain
    // model.
    int longestName = 0;
    // Filled for NeverComposed: the character in the word that rules it out, such as ア in クア,
    // where ク alone could be composed.
    const char* character = "";
    // Filled for HoldsUnwantedWord: the excluded or NG word found inside the reported one.
    const char* unwanted = "";
};

// model and set are called inside the test, so models and Shift_JIS words are built there and not
// during the static initialization that fills the table.
struct FeasibilityCase {
    const char* label;
    std::function<NameModel()> model;
    GenerationOptions options;
    std::function<void(NameConditions&)> set;
    std::optional<Expected> expected;  // nothing: possible
};

// ｶ first; ｶ ｷ ｸ ... ﾝ in a chain.
NameModel Chain() { return ChainModel(Idx("ｶ")); }

// The rate decides which form of the first letter exists: at 0 no name starts with ガ, at 50 both カ
// and ガ occur, at 100 no name starts with カ.
NameModel ChainVoiced(int rate) {
    NameModel model = Chain();
    model.VoicedRate = rate;
    return model;
}

// No first letter has a rate: the picker always falls back to FirstOrder[0].
NameModel NoFirstRates() {
    NameModel model = Chain();
    // Chain gives ｶ a rate of 100. Left in place it would win as the ranking is walked, because ｻ
    // has no rate and is passed over.
    model.FirstLetterRate = {};
    model.FirstOrder = OrderWithFront({Idx("ｻ")});
    return model;
}

// After ｶ the only successor with a weight never ends a name, so a name of
// two letters ends with the fallback, the lowest-ranked successor of ｶ.
NameModel LastFallback() {
    NameModel model = Chain();
    // Chain fills these with 100, which would let ｷ win as the last letter. At 0 each draw for it
    // loses and the fallback is reached.
    model.LastLetterRate = {};
    // ﾝ, last in the alphabet, stays last in this ranking, so the fallback is ﾝ and a name of two
    // letters is カン.
    model.FollowOrder[Idx("ｶ")] = OrderWithFront({Idx("ｷ")});
    return model;
}

// ｱ follows ｶ; a vowel may become ｰ.
NameModel LongVowels(int rate) {
    NameModel model = BlankModel();
    model.FirstOrder = OrderWithFront({Idx("ｶ")});
    model.FirstLetterRate[Idx("ｶ")] = 100;
    model.FollowMatrix[Idx("ｶ")][Idx("ｱ")] = 100;
    model.FollowOrder[Idx("ｶ")] = OrderWithFront({Idx("ｱ")});
    model.LastLetterRate[Idx("ｱ")] = 100;
    // ｱ has the vowel class of ｶ, which the substitution requires. With a rate of 50 names of two
    // are カア or カー; with 0 they are all カア.
    model.LongMarkRate = rate;
    return model;
}

// Many rows come in pairs that differ in one input, so that both sides of a limit are held.
// Counting from カ, テ is the 14th letter: names of 14 reach it and names of 13 stop at ツ.
const FeasibilityCase FeasibilityCases[] = {
    {"a start the model begins with", Chain, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"カキ"}); }, std::nullopt},
    {"a start the model never begins with", Chain, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"キ"}); },
     Expected{Impossibility::NeverStartsWith, ConditionKind::StartsWith, "キ"}},
    {"no start of two is possible: the first is named", Chain, Fixed(3),
     [](NameConditions& c) {
         // ｶ alone has a first-letter rate, so both starts fail. One report covers them.
         c.startsWith = Words({"キ", "サ"});
     },
     Expected{Impossibility::NeverStartsWith, ConditionKind::StartsWith, "キ", 2}},
    {"one start of two is possible", Chain, Fixed(3),
     [](NameConditions& c) {
         // The possible start comes second, so a search that gave up at キ would fail here.
         c.startsWith = Words({"キ", "カ"});
     },
     std::nullopt},
    {"a start longer than the fixed length", Chain, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"カキクケ"}); },
     Expected{Impossibility::LongerThanNames, ConditionKind::StartsWith, "カキクケ", 1, 3}},
    {"a start longer than the run's maximum (below 2: names of 2)", Chain, GenerationOptions{},
     [](NameConditions& c) { c.startsWith = Words({"カキク"}); },
     Expected{Impossibility::LongerThanNames, ConditionKind::StartsWith, "カキク", 1, 2}},
    {"a voiced start never voiced", [] { return ChainVoiced(0); }, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"ガ"}); },
     Expected{Impossibility::NeverStartsWith, ConditionKind::StartsWith, "ガ"}},
    {"a voiced start sometimes voiced", [] { return ChainVoiced(50); }, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"ガ"}); }, std::nullopt},
    {"a plain start always voiced", [] { return ChainVoiced(100); }, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"カ"}); },
     Expected{Impossibility::NeverStartsWith, ConditionKind::StartsWith, "カ"}},
    {"the first letter's fallback", NoFirstRates, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"サ"}); }, std::nullopt},
    {"no first letter but the fallback", NoFirstRates, Fixed(3),
     [](NameConditions& c) { c.startsWith = Words({"カ"}); },
     Expected{Impossibility::NeverStartsWith, ConditionKind::StartsWith, "カ"}},
    {"an ending the model ends with", Chain, Fixed(3),
     [](NameConditions& c) { c.endsWith = Words({"ク"}); }, std::nullopt},
    {"an ending the model never ends with", Chain, Fixed(3),
     [](NameConditions& c) { c.endsWith = Words({"カ"}); },
     Expected{Impossibility::NeverEndsWith, ConditionKind::EndsWith, "カ"}},
    {"the last letter's fallback", LastFallback, Fixed(2),
     [](NameConditions& c) { c.endsWith = Words({"ン"}); }, std::nullopt},
    {"no last letter but the fallback", LastFallback, Fixed(2),
     [](NameConditions& c) { c.endsWith = Words({"キ"}); },
     Expected{Impossibility::NeverEndsWith, ConditionKind::EndsWith, "キ"}},
    {"a letter never composed", Chain, Fixed(3),
     [](NameConditions& c) { c.contains = Words({"クア"}); },
     Expected{Impossibility::NeverComposed, ConditionKind::Contains, "クア", 1, 0, "ア"}},
    {"a letter no name is made of", Chain, Fixed(3),
     [](NameConditions& c) { c.contains = Words({"ヰ"}); },
     Expected{Impossibility::NeverComposed, ConditionKind::Contains, "ヰ", 1, 0, "ヰ"}},
    {"the 14th letter of the chain in names of 14", Chain, Fixed(14),
     [](NameConditions& c) { c.contains = Words({"テ"}); }, std::nullopt},
    {"the 14th letter of the chain in names of 13", Chain, Fixed(13),
     [](NameConditions& c) { c.contains = Words({"テ"}); },
     Expected{Impossibility::NeverComposed, ConditionKind::Contains, "テ", 1, 0, "テ"}},
    {"the long mark, when vowels may be long", [] { return LongVowels(50); }, Fixed(2),
     [](NameConditions& c) { c.endsWith = Words({"ー"}); }, std::nullopt},
    {"the long mark, when no vowel is", [] { return LongVowels(0); }, Fixed(2),
     [](NameConditions& c) { c.endsWith = Words({"ー"}); },
     Expected{Impossibility::NeverEndsWith, ConditionKind::EndsWith, "ー"}},
    {"a word to hold that holds an excluded word", Chain, Fixed(3),
     [](NameConditions& c) {
         // The chain's カキク does contain キク, so the word can be composed. It is ruled out because
         // any name holding it also holds the excluded ク.
         c.contains = Words({"キク"});
         c.excludes = Words({"ク"});
     },
     Expected{Impossibility::HoldsUnwantedWord, ConditionKind::Contains, "キク", 1, 0, "", "ク"}},
    {"a start that holds an NG word", Chain, Fixed(3),
     [](NameConditions& c) {
         // The chain does begin with カキ, and a word counts as holding itself, so the NG word alone
         // causes the report.
         c.startsWith = Words({"カキ"});
         c.ngWords = Words({"カキ"});
     },
     Expected{Impossibility::HoldsUnwantedWord, ConditionKind::StartsWith, "カキ", 1, 0, "",
              "カキ"}},
    {"empty words, which every name meets", Chain, Fixed(3),
     [](NameConditions& c) { c.startsWith = c.endsWith = c.contains = {std::string()}; },
     std::nullopt},
    {"no word to hold: nothing is impossible", Chain, Fixed(3),
     [](NameConditions& c) {
         // Names of three are all カキク here and hold カ, yet nothing is reported, because no start,
         // ending or word to hold is given. An empty result is therefore no promise that a name
         // exists.
         c.novel = c.unique = true;
         c.excludes = Words({"カ"});
     },
     std::nullopt},
};

TEST(FindImpossibleConditionTest, ReportsWhatNoNameCanMeet) {
    for (const FeasibilityCase& c : FeasibilityCases) {
        NameConditions conditions;
        c.set(conditions);
        const std::optional<ImpossibleCondition> found =
            FindImpossibleCondition(c.model(), c.options, conditions);
        // Ends the whole test on a mismatch, so later rows do not run. The code below reads both
        // optionals and relies on them agreeing.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.label;
        if (!found) continue;
        const Expected& e = *c.expected;
        EXPECT_EQ(found->reason, e.reason) << c.label;
        EXPECT_EQ(found->kind, e.kind) << c.label;
        EXPECT_EQ(found->word, Sjis(e.word)) << c.label;
        EXPECT_EQ(found->alternatives, e.alternatives) << c.label;
        // Compared for every report, so longestName must stay 0 when the reason is not
        // LongerThanNames.
        EXPECT_EQ(found->longestName, e.longestName) << c.label;
        EXPECT_EQ(found->character, Sjis(e.character)) << c.label;
        EXPECT_EQ(found->unwanted, Sjis(e.unwanted)) << c.label;
    }
}

// A corpus where ガ is so rare that the overall voiced rate rounds to 0, so
// the standard style never composes it, while the natural style marks ｶ
// after ｱ by its own counts there (one ｶﾞ in five) and does.
TEST(FindImpossibleConditionTest, TheNaturalStyleReachesWhatItsCountsCompose) {
    WordList words;
    for (const char* word : {"アカイ", "アカウ", "アカエ", "アカオ", "アガ"}) words.Add(Sjis(word));
    const char* plain[] = {"サ", "シ", "ス", "セ", "ソ", "タ", "テ",
                           "ト", "ハ", "ヒ", "フ", "ヘ", "ホ"};
    // Makes 13 x 13 = 169 words of two letters that could carry a voiced mark but do not. Their
    // 338 plain letters, with four カ, stand against one ガ: about 0.3 in 100, which rounds to 0.
    for (const char* first : plain) {
        for (const char* second : plain) words.Add(Sjis(first) + Sjis(second));
    }
    words.Sort();
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, words);
    // The premise of the test. With a higher rate the standard style could voice a ｶ, and the
    // comparison below would show nothing.
    ASSERT_EQ(model.VoicedRate, 0);
    NameConditions conditions;
    conditions.contains = Words({"ガ"});
    GenerationOptions options = Fixed(3);

    const auto standard = FindImpossibleCondition(model, natural, options, conditions);
    ASSERT_TRUE(standard.has_value());
    EXPECT_EQ(standard->reason, Impossibility::NeverComposed);
    // The one input that changes between the two calls, so the different answers come from the
    // style alone.
    options.composeStyle = ComposeStyle::Natural;
    EXPECT_FALSE(FindImpossibleCondition(model, natural, options, conditions).has_value());

    MersenneRandom random(1);
    bool composed = false;
    // Stops at the first name with ガ. The 20000 is just an upper limit, and the fixed seed makes
    // the outcome repeatable.
    for (int i = 0; i < 20000 && !composed; ++i) {
        composed =
            GenerateName(model, natural, options, 14, random).find(Sjis("ガ")) != std::string::npos;
    }
    EXPECT_TRUE(composed);
}

}  // namespace
}  // namespace kanaforge
