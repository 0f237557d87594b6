// The names a seed gives, pinned: for every style, length option and kind
// of condition, a batch of 2,000 names from a dense and a sparse model must
// hash to the digest recorded from the composer as it was when these cases
// were written. Any change to the draw sequence (a draw more, less or in
// another order, another bound) changes the names and so the digest. The
// same names must come from the Mersenne Twister behind the plain
// RandomSource interface and, without conditions, from GenerateName name by
// name, so that a faster path for the real generator cannot drift from the
// path that tests script.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "../support/SjisText.h"
#include "generate/NameBatch.h"
#include "generate/NameComposer.h"
#include "model/CorpusAnalysis.h"
#include "text/HenkanJ.h"

namespace kanaforge {
namespace {

using test::Sjis;

// The Mersenne Twister's draws through the interface alone, as a source
// that scripts or records draws would make them.
class PlainMersenne final : public RandomSource {
public:
    explicit PlainMersenne(std::uint32_t seed) : rng_(seed) {}
    int Next(int n) override { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

private:
    std::mt19937 rng_;
};

struct Learned {
    WordList words;
    NameModel model;
    NaturalCounts natural;
};

Learned Learn(WordList words) {
    Learned learned;
    words.Sort();
    learned.words = std::move(words);
    AnalyzeCorpus(learned.model, learned.natural, learned.words);
    return learned;
}

// 3,000 distinct words of 4 to 9 letters over the whole alphabet, marks,
// small kana and ｯ included: every letter pair is seen, so the pickers'
// scans are long.
const Learned& Dense() {
    static const Learned learned = [] {
        std::mt19937 rng(2024);
        WordList words;
        for (int i = 0; i < 3000; ++i) {
            std::string half;
            for (int n = i, d = 0; d < 3; ++d, n /= 44) half += static_cast<char>(0xB1 + n % 44);
            const int extra = 1 + static_cast<int>(rng() % 6);
            for (int k = 0; k < extra; ++k) {
                const auto letter = static_cast<unsigned char>(0xA7 + rng() % 55);
                half += static_cast<char>(letter);
                const unsigned mark = rng() % 6;
                if (mark == 0 && letter >= 0xB6 && letter <= 0xC4) half += '\xDE';
                if (mark == 1 && letter >= 0xCA && letter <= 0xCE) half += '\xDF';
            }
            words.Add(ToFullWidthKatakana(ToFullWidth(half)));
        }
        return Learn(std::move(words));
    }();
    return learned;
}

// A dozen names: most letter pairs never seen, so the pickers fall back.
const Learned& Sparse() {
    static const Learned learned = [] {
        WordList words;
        for (const char* word :
             {"アラン", "カタリーナ", "ミハエル", "ヴァイオリン", "グリフォン", "ペガサス",
              "セバスチャン", "ジュリエット", "ティターニア", "ドラゴン", "パンプキン", "ショウ"}) {
            words.Add(Sjis(word));
        }
        return Learn(std::move(words));
    }();
    return learned;
}

enum class Corpus { Dense, Sparse };
enum class Condition { None, StartsWith, NovelUnique, EndsWithAndExcludes };

struct SequenceCase {
    Corpus corpus;
    ComposeStyle style;
    LengthMode lengthMode;
    MaxLengthSource maxSource;
    int length;  // the fixed length, or the custom maximum
    Condition condition;
    std::uint32_t seed;
    std::uint64_t digest;
};

GenerationOptions OptionsOf(const SequenceCase& c) {
    GenerationOptions options;
    options.composeStyle = c.style;
    options.lengthMode = c.lengthMode;
    options.maxLengthSource = c.maxSource;
    options.fixedLength = c.length;
    options.customMaxLength = c.length;
    return options;
}

NameConditions ConditionsOf(Condition condition) {
    NameConditions conditions;
    switch (condition) {
        case Condition::None:
            break;
        case Condition::StartsWith:
            conditions.startsWith = {Sjis("カ"), Sjis("ミラ")};
            break;
        case Condition::NovelUnique:
            conditions.novel = true;
            conditions.unique = true;
            break;
        case Condition::EndsWithAndExcludes:
            conditions.endsWith = {Sjis("ン"), Sjis("ス")};
            conditions.excludes = {Sjis("ア")};
            break;
    }
    return conditions;
}

constexpr int NamesPerCase = 2000;

// FNV-1a over the names, each followed by a LF.
class Digest {
public:
    void Add(const std::string& name) {
        for (const char c : name) Mix(static_cast<unsigned char>(c));
        Mix('\n');
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Mix(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3u;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

std::uint64_t BatchDigest(const SequenceCase& c, RandomSource& random, int* made = nullptr) {
    const Learned& learned = c.corpus == Corpus::Dense ? Dense() : Sparse();
    Digest digest;
    const BatchOutcome outcome =
        ComposeBatch(learned.model, learned.natural, OptionsOf(c), ConditionsOf(c.condition),
                     learned.words, NamesPerCase, random, [&](const std::string& name) {
                         digest.Add(name);
                         return true;
                     });
    if (made != nullptr) *made = outcome.made;
    return digest.Value();
}

std::uint64_t NameByNameDigest(const SequenceCase& c, RandomSource& random) {
    const Learned& learned = c.corpus == Corpus::Dense ? Dense() : Sparse();
    const GenerationOptions options = OptionsOf(c);
    const int maxLength = RunMaxLength(options, learned.model);
    Digest digest;
    for (int i = 0; i < NamesPerCase; ++i) {
        digest.Add(GenerateName(learned.model, learned.natural, options, maxLength, random));
    }
    return digest.Value();
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

constexpr auto Standard = ComposeStyle::Standard;
constexpr auto Natural = ComposeStyle::Natural;
constexpr auto Variable = LengthMode::Variable;
constexpr auto Fixed = LengthMode::Fixed;
constexpr auto Model = MaxLengthSource::Model;
constexpr auto Input = MaxLengthSource::Input;
constexpr auto Custom = MaxLengthSource::Custom;

// clang-format off
constexpr SequenceCase Cases[] = {
    {Corpus::Dense,  Standard, Variable, Model,  2,  Condition::None,                0u,          0x7f3a1e663f0ab89eu},
    {Corpus::Dense,  Standard, Variable, Custom, 14, Condition::None,                1u,          0xb36440c105ee1a71u},
    {Corpus::Dense,  Standard, Fixed,    Model,  14, Condition::None,                4294967295u, 0x1677590bbacbfadcu},
    {Corpus::Dense,  Standard, Fixed,    Model,  2,  Condition::None,                7u,          0x3e95b3ab35bf7aceu},
    {Corpus::Dense,  Standard, Variable, Input,  2,  Condition::StartsWith,          12345u,      0xd11055b42e2b832du},
    {Corpus::Dense,  Standard, Variable, Custom, 9,  Condition::NovelUnique,         99u,         0x02871590e4da2bbcu},
    {Corpus::Dense,  Standard, Fixed,    Model,  6,  Condition::EndsWithAndExcludes, 5u,          0x16e2e04d729bb493u},
    {Corpus::Dense,  Natural,  Variable, Model,  2,  Condition::None,                0u,          0x701343aa15db2f2du},
    {Corpus::Dense,  Natural,  Fixed,    Model,  14, Condition::None,                3u,          0xfe5b844955ea2ec6u},
    {Corpus::Dense,  Natural,  Variable, Custom, 3,  Condition::StartsWith,          8u,          0x442d00214d7e2518u},
    {Corpus::Sparse, Standard, Variable, Model,  2,  Condition::None,                42u,         0x25e8023a70bdf13cu},
    {Corpus::Sparse, Standard, Fixed,    Model,  14, Condition::None,                2u,          0xf6370b85b6903fd0u},
    {Corpus::Sparse, Standard, Variable, Custom, 14, Condition::StartsWith,          11u,         0x31a4e389f2d1f411u},
    {Corpus::Sparse, Standard, Variable, Model,  2,  Condition::NovelUnique,         13u,         0x9a27aada8e532104u},
    {Corpus::Sparse, Natural,  Variable, Custom, 14, Condition::None,                17u,         0x6c9b89cac419c89du},
    {Corpus::Sparse, Natural,  Fixed,    Model,  5,  Condition::EndsWithAndExcludes, 19u,         0x354c0787ad65f3bau},
};
// clang-format on

TEST(NameSequenceTest, EverySeedGivesTheNamesItAlwaysGave) {
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const SequenceCase& c = Cases[i];
        MersenneRandom mersenne(c.seed);
        int made = 0;
        const std::uint64_t fast = BatchDigest(c, mersenne, &made);
        EXPECT_EQ(Hex(fast), Hex(c.digest)) << "case " << i;
        EXPECT_GT(made, 0) << "case " << i;
        PlainMersenne plain(c.seed);
        EXPECT_EQ(Hex(BatchDigest(c, plain)), Hex(fast)) << "case " << i << ", plain interface";
        if (c.condition == Condition::None) {
            MersenneRandom again(c.seed);
            EXPECT_EQ(Hex(NameByNameDigest(c, again)), Hex(fast)) << "case " << i << ", one by one";
        }
    }
}

}  // namespace
}  // namespace kanaforge
