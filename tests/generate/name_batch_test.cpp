// Batches of names under conditions: without conditions every draw is the
// one GenerateName makes; each condition holds for every name of a batch
// (and fails for some name of the same batch without it); a start steers
// with the chances that composing and dropping gives; the attempt budget,
// the deadline and the caller end a batch that cannot be filled.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "../model/TestKana.h"
#include "../support/SjisText.h"
#include "GenerateTestModels.h"
#include "generate/NameBatch.h"
#include "generate/NameComposer.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge {
namespace {

using test::ChainModel;
using test::Idx;
using test::OrderWithFront;
using test::Sjis;

// A Mersenne Twister that records every draw: its bound and its value.
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(std::uint32_t seed) : random_(seed) {}
    int Next(int n) override {
        const int value = random_.Next(n);
        draws_.emplace_back(n, value);
        return value;
    }
    const std::vector<std::pair<int, int>>& Draws() const { return draws_; }

private:
    MersenneRandom random_;
    std::vector<std::pair<int, int>> draws_;
};

QString Text(const std::string& sjis) {
    QStringDecoder decoder("Shift_JIS");
    return decoder.decode(QByteArrayView(sjis.data(), static_cast<qsizetype>(sjis.size())));
}

std::vector<std::string> SjisWords(std::initializer_list<const char*> words) {
    std::vector<std::string> bytes;
    for (const char* word : words) bytes.push_back(Sjis(word));
    return bytes;
}

// A corpus of names with a few common starts, endings and letters.
WordList Corpus() {
    WordList words;
    for (const char* word :
         {"アラン",     "アルベルト", "アンナ",       "カール",       "カルロス",     "ガブリエル",
          "ガラハド",   "サラ",       "サムソン",     "ランスロット", "ラルフ",       "マーリン",
          "モルガン",   "トリスタン", "イゾルデ",     "パーシヴァル", "ベディヴィア", "ケイ",
          "ガウェイン", "エレイン",   "アーサー",     "グィネヴィア", "ルーカン",     "ボールス",
          "ライオネル", "ペリノア",   "ユーウェイン", "ダゴネット"}) {
        words.Add(Sjis(word));
    }
    words.Sort();
    return words;
}

NameModel ModelOf(const WordList& words) {
    NameModel model;
    AnalyzeCorpus(model, words);
    return model;
}

GenerationOptions Fixed(int length) {
    GenerationOptions options;
    options.lengthMode = LengthMode::Fixed;
    options.fixedLength = length;
    return options;
}

struct Batch {
    std::vector<std::string> names;
    BatchOutcome outcome;
};

Batch Compose(const NameModel& model, const GenerationOptions& options,
              const NameConditions& conditions, const WordList& corpus, int wanted,
              RandomSource& random, Deadline deadline = std::nullopt) {
    Batch batch;
    batch.outcome = ComposeBatch(
        model, options, conditions, corpus, wanted, random,
        [&batch](const std::string& name) {
            batch.names.push_back(name);
            return true;
        },
        deadline);
    return batch;
}

// The same through the overload that reads the natural counts, in the style
// options name.
Batch Compose(const NameModel& model, const NaturalCounts& natural,
              const GenerationOptions& options, const NameConditions& conditions,
              const WordList& corpus, int wanted, RandomSource& random) {
    Batch batch;
    batch.outcome = ComposeBatch(model, natural, options, conditions, corpus, wanted, random,
                                 [&batch](const std::string& name) {
                                     batch.names.push_back(name);
                                     return true;
                                 });
    return batch;
}

GenerationOptions Natural(GenerationOptions options = {}) {
    options.composeStyle = ComposeStyle::Natural;
    return options;
}

TEST(ComposeBatchTest, WithoutConditionsEveryDrawIsTheOneGenerateNameMakes) {
    const WordList corpus = Corpus();
    const NameModel model = ModelOf(corpus);
    GenerationOptions custom;
    custom.maxLengthSource = MaxLengthSource::Custom;
    custom.customMaxLength = 14;
    GenerationOptions input;
    input.maxLengthSource = MaxLengthSource::Input;
    for (const GenerationOptions& options : {GenerationOptions{}, Fixed(5), custom, input}) {
        for (const std::uint32_t seed : {0u, 7u, 4294967295u}) {
            RecordingRandom batchRandom(seed);
            const Batch batch = Compose(model, options, NameConditions{}, corpus, 50, batchRandom);
            RecordingRandom plainRandom(seed);
            std::vector<std::string> plain;
            for (int i = 0; i < 50; ++i) {
                plain.push_back(
                    GenerateName(model, options, RunMaxLength(options, model), plainRandom));
            }
            EXPECT_EQ(batch.names, plain) << "seed " << seed;
            EXPECT_EQ(batchRandom.Draws(), plainRandom.Draws()) << "seed " << seed;
            EXPECT_EQ(batch.outcome.made, 50);
            EXPECT_EQ(batch.outcome.attempts, 50);
            EXPECT_EQ(batch.outcome.end, BatchEnd::Complete);
        }
    }
}

struct ConditionCase {
    const char* label;
    NameConditions conditions;
    // Whether a name (with the corpus and the names before it in its
    // batch) meets the condition.
    std::function<bool(const QString& name, const QSet<QString>& corpus,
                       const QSet<QString>& before)>
        meets;
};

std::vector<ConditionCase> ConditionCases(const std::vector<std::string>& taken) {
    auto conditions = [](auto set) {
        NameConditions c;
        set(c);
        return c;
    };
    QSet<QString> takenText;
    for (const std::string& name : taken) takenText.insert(Text(name));
    return {
        {"novel", conditions([](NameConditions& c) { c.novel = true; }),
         [](const QString& name, const QSet<QString>& corpus, const QSet<QString>&) {
             return !corpus.contains(name);
         }},
        {"unique", conditions([](NameConditions& c) { c.unique = true; }),
         [](const QString& name, const QSet<QString>&, const QSet<QString>& before) {
             return !before.contains(name);
         }},
        {"starts with ア", conditions([](NameConditions& c) { c.startsWith = SjisWords({"ア"}); }),
         [](const QString& name, auto&, auto&) { return name.startsWith(u'ア'); }},
        {"starts with カ or ガ", conditions([](NameConditions& c) {
             c.startsWith = SjisWords({"カ", "ガ"});
         }),
         [](const QString& name, auto&, auto&) {
             return name.startsWith(u'カ') || name.startsWith(u'ガ');
         }},
        {"starts with アル",
         conditions([](NameConditions& c) { c.startsWith = SjisWords({"アル"}); }),
         [](const QString& name, auto&, auto&) { return name.startsWith(QStringLiteral("アル")); }},
        {"ends with ン", conditions([](NameConditions& c) { c.endsWith = SjisWords({"ン"}); }),
         [](const QString& name, auto&, auto&) { return name.endsWith(u'ン'); }},
        {"ends with ス or ル", conditions([](NameConditions& c) {
             c.endsWith = SjisWords({"ス", "ル"});
         }),
         [](const QString& name, auto&, auto&) {
             return name.endsWith(u'ス') || name.endsWith(u'ル');
         }},
        {"contains ラ and ン", conditions([](NameConditions& c) {
             c.contains = SjisWords({"ラ", "ン"});
         }),
         [](const QString& name, auto&, auto&) {
             return name.contains(u'ラ') && name.contains(u'ン');
         }},
        {"excludes ン and ー", conditions([](NameConditions& c) {
             c.excludes = SjisWords({"ン", "ー"});
         }),
         [](const QString& name, auto&, auto&) {
             return !name.contains(u'ン') && !name.contains(u'ー');
         }},
        {"NG word ラン", conditions([](NameConditions& c) { c.ngWords = SjisWords({"ラン"}); }),
         [](const QString& name, auto&, auto&) { return !name.contains(QStringLiteral("ラン")); }},
        {"taken names", conditions([&taken](NameConditions& c) { c.takenNames = taken; }),
         [takenText](const QString& name, auto&, auto&) { return !takenText.contains(name); }},
        {"all at once", conditions([](NameConditions& c) {
             c.novel = c.unique = true;
             c.startsWith = SjisWords({"ア", "カ"});
             c.endsWith = SjisWords({"ン"});
             c.excludes = SjisWords({"ー"});
         }),
         [](const QString& name, const QSet<QString>& corpus, const QSet<QString>& before) {
             return !corpus.contains(name) && !before.contains(name) &&
                    (name.startsWith(u'ア') || name.startsWith(u'カ')) && name.endsWith(u'ン') &&
                    !name.contains(u'ー');
         }},
    };
}

// In the standard style (through the overload without natural counts) and
// in the natural one.
TEST(ComposeBatchTest, EveryNameMeetsTheConditionsThatSomeNameWouldFailWithout) {
    const WordList corpus = Corpus();
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, corpus);
    QSet<QString> corpusText;
    for (const std::string& word : corpus.Words()) corpusText.insert(Text(word));
    constexpr int Wanted = 300;
    constexpr std::uint32_t Seed = 11;
    for (const bool naturalStyle : {false, true}) {
        SCOPED_TRACE(naturalStyle ? "natural style" : "standard style");
        auto compose = [&](const NameConditions& conditions) {
            MersenneRandom random(Seed);
            if (naturalStyle) {
                return Compose(model, natural, Natural(), conditions, corpus, Wanted, random);
            }
            return Compose(model, GenerationOptions{}, conditions, corpus, Wanted, random);
        };
        const Batch plain = compose(NameConditions{});
        const std::vector<std::string> taken(plain.names.begin(), plain.names.begin() + 40);

        for (const ConditionCase& c : ConditionCases(taken)) {
            // Without the condition, some name of the same seed fails it
            // (in the natural style every name of this seed is new and none
            // comes twice anyway, so there only the names with it count).
            QSet<QString> before;
            bool someFails = false;
            for (const std::string& name : plain.names) {
                someFails = someFails || !c.meets(Text(name), corpusText, before);
                before.insert(Text(name));
            }
            if (!naturalStyle) {
                EXPECT_TRUE(someFails) << c.label;
            }

            const Batch batch = compose(c.conditions);
            EXPECT_EQ(batch.outcome.made, Wanted) << c.label;
            EXPECT_EQ(batch.outcome.end, BatchEnd::Complete) << c.label;
            EXPECT_EQ(static_cast<int>(batch.names.size()), Wanted) << c.label;
            EXPECT_LE(batch.outcome.attempts, Wanted * AttemptsPerName) << c.label;
            before.clear();
            for (const std::string& name : batch.names) {
                EXPECT_TRUE(c.meets(Text(name), corpusText, before))
                    << c.label << ": " << Text(name).toStdString();
                before.insert(Text(name));
            }
        }
    }
}

// Without conditions the natural style's batch is GenerateName's natural
// names, draw for draw; in the standard style the natural counts change
// nothing.
TEST(ComposeBatchTest, TheNaturalCountsComposeInTheStyleTheOptionsName) {
    const WordList corpus = Corpus();
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, corpus);
    for (const GenerationOptions& options : {Natural(), Natural(Fixed(5))}) {
        RecordingRandom batchRandom(9);
        const Batch batch =
            Compose(model, natural, options, NameConditions{}, corpus, 50, batchRandom);
        RecordingRandom plainRandom(9);
        std::vector<std::string> plain;
        for (int i = 0; i < 50; ++i) {
            plain.push_back(
                GenerateName(model, natural, options, RunMaxLength(options, model), plainRandom));
        }
        EXPECT_EQ(batch.names, plain);
        EXPECT_EQ(batchRandom.Draws(), plainRandom.Draws());
    }
    MersenneRandom withCounts(9);
    MersenneRandom without(9);
    EXPECT_EQ(Compose(model, natural, GenerationOptions{}, NameConditions{}, corpus, 50, withCounts)
                  .names,
              Compose(model, GenerationOptions{}, NameConditions{}, corpus, 50, without).names);
}

// The corpus begins two words with カ and three with ガ; the natural style
// marks a first ｶ by those counts. Drawing only the first letter again,
// with its mark, keeps the share of ガ that composing and dropping gives.
TEST(ComposeBatchTest, ANaturalStartSteersWithTheChancesOfComposingAndDropping) {
    const WordList corpus = Corpus();
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, corpus);
    NameConditions start;
    start.startsWith = SjisWords({"カ", "ガ"});
    constexpr int Names = 4000;
    const GenerationOptions options = Natural(Fixed(4));

    MersenneRandom steeredRandom(3);
    const Batch steered = Compose(model, natural, options, start, WordList{}, Names, steeredRandom);
    ASSERT_EQ(steered.outcome.made, Names);
    int steeredGa = 0;
    for (const std::string& name : steered.names) steeredGa += Text(name).startsWith(u'ガ');

    MersenneRandom droppedRandom(4);
    int kept = 0;
    int droppedGa = 0;
    while (kept < Names) {
        const QString name = Text(GenerateName(model, natural, options, 14, droppedRandom));
        if (!name.startsWith(u'カ') && !name.startsWith(u'ガ')) continue;
        ++kept;
        droppedGa += name.startsWith(u'ガ');
    }
    EXPECT_NEAR(steeredGa / double{Names}, 0.6, 0.03);
    EXPECT_NEAR(droppedGa / double{Names}, 0.6, 0.03);
}

// First letters ranked カ, ア, サ, each taken with 50 in 100: カ comes out
// with 1/2, ア with 1/4, サ with 1/8 a pass, so among names that start with
// カ or サ, 4 in 5 start with カ. Drawing only the first letter again keeps
// that; skipping ア in the ranking would give 2 in 3.
TEST(ComposeBatchTest, AStartSteersWithTheChancesOfComposingAndDropping) {
    NameModel model = ChainModel(Idx("ｶ"));
    model.FirstOrder = OrderWithFront({Idx("ｶ"), Idx("ｱ"), Idx("ｻ")});
    model.FirstLetterRate = {};
    for (const char* letter : {"ｶ", "ｱ", "ｻ"}) model.FirstLetterRate[Idx(letter)] = 50;
    NameConditions start;
    start.startsWith = SjisWords({"カ", "サ"});
    constexpr int Names = 8000;

    MersenneRandom steeredRandom(3);
    const Batch steered = Compose(model, Fixed(2), start, WordList{}, Names, steeredRandom);
    ASSERT_EQ(steered.outcome.made, Names);
    int steeredKa = 0;
    for (const std::string& name : steered.names) steeredKa += Text(name).startsWith(u'カ');

    MersenneRandom droppedRandom(4);
    int kept = 0;
    int droppedKa = 0;
    while (kept < Names) {
        const QString name = Text(GenerateName(model, Fixed(2), 14, droppedRandom));
        if (!name.startsWith(u'カ') && !name.startsWith(u'サ')) continue;
        ++kept;
        droppedKa += name.startsWith(u'カ');
    }
    EXPECT_NEAR(steeredKa / double{Names}, 0.8, 0.02);
    EXPECT_NEAR(droppedKa / double{Names}, 0.8, 0.02);
}

// The mark is part of the first letter: カ and ガ are different starts.
TEST(ComposeBatchTest, AStartTellsMarkedLettersApart) {
    NameModel model = ChainModel(Idx("ｶ"));
    model.VoicedRate = 50;
    for (const char* start : {"カ", "ガ"}) {
        NameConditions conditions;
        conditions.startsWith = SjisWords({start});
        MersenneRandom random(5);
        const Batch batch = Compose(model, Fixed(3), conditions, WordList{}, 40, random);
        ASSERT_EQ(batch.outcome.made, 40) << start;
        for (const std::string& name : batch.names) {
            EXPECT_TRUE(Text(name).startsWith(QString::fromUtf8(start)))
                << Text(name).toStdString();
        }
    }
}

TEST(ComposeBatchTest, AnEmptyStartIsMetByEveryName) {
    const NameModel model = ChainModel(Idx("ﾏ"));
    NameConditions conditions;
    conditions.startsWith = {std::string()};
    MersenneRandom random(1);
    const Batch batch = Compose(model, Fixed(3), conditions, WordList{}, 5, random);
    EXPECT_EQ(batch.outcome.made, 5);
    EXPECT_EQ(batch.outcome.attempts, 5);
}

// The chain model always composes マミム at length 3.
TEST(ComposeBatchTest, TheBudgetTheDeadlineAndTheCallerEndABatch) {
    const NameModel model = ChainModel(Idx("ﾏ"));
    NameConditions unique;
    unique.unique = true;
    NameConditions neverStarts;  // a start the model never draws
    neverStarts.startsWith = SjisWords({"ミ"});
    using std::chrono::milliseconds;
    const struct {
        const char* label;
        const NameConditions& conditions;
        int wanted;
        // From the start of the case, so that a slow machine running the
        // cases before it cannot make it pass early.
        std::optional<milliseconds> deadlineIn;
        int made;
        std::int64_t attempts;  // -1: not exactly known
        BatchEnd end;
    } cases[] = {
        {"one name, then the budget", unique, 5, std::nullopt, 1, 5 * AttemptsPerName,
         BatchEnd::BudgetSpent},
        {"first letters drawn again spend the budget", neverStarts, 3, std::nullopt, 0,
         3 * AttemptsPerName, BatchEnd::BudgetSpent},
        {"a deadline passed", NameConditions{}, 5, milliseconds(-1000), 0, 0, BatchEnd::TimeUp},
        {"a deadline before the budget", unique, 1000000, milliseconds(200), 1, -1,
         BatchEnd::TimeUp},
        {"no name wanted", unique, 0, std::nullopt, 0, 0, BatchEnd::Complete},
    };
    for (const auto& c : cases) {
        MersenneRandom random(1);
        Deadline deadline;
        if (c.deadlineIn) deadline = std::chrono::steady_clock::now() + *c.deadlineIn;
        const Batch batch =
            Compose(model, Fixed(3), c.conditions, WordList{}, c.wanted, random, deadline);
        EXPECT_EQ(batch.outcome.made, c.made) << c.label;
        if (c.attempts >= 0) {
            EXPECT_EQ(batch.outcome.attempts, c.attempts) << c.label;
        }
        EXPECT_EQ(batch.outcome.end, c.end) << c.label;
        for (const std::string& name : batch.names) EXPECT_EQ(name, Sjis("マミム")) << c.label;
    }

    int taken = 0;
    MersenneRandom random(1);
    const BatchOutcome stopped =
        ComposeBatch(model, Fixed(3), NameConditions{}, WordList{}, 10, random,
                     [&taken](const std::string&) { return ++taken < 3; });
    EXPECT_EQ(stopped.made, 3);
    EXPECT_EQ(stopped.end, BatchEnd::Stopped);
}

}  // namespace
}  // namespace kanaforge
