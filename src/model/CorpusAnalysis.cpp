#include "model/CorpusAnalysis.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/LetterRanking.h"
#include "model/ModelRates.h"
#include "model/Saturating.h"
#include "text/HalfWidthWords.h"

namespace kanaforge {
namespace {

using detail::SaturatingAdd;
using detail::SaturatingIncrement;

constexpr int NoLetter = -1;
constexpr int NoClass = 999;  // never equal to a letter's class

// What one word adds to the model's scalar counters.
struct WordTally {
    std::int64_t letters = 0;
    std::int64_t longMarks = 0;
    std::int64_t repeatedVowels = 0;
    std::int64_t voicedMarks = 0;
    std::int64_t semiVoicedMarks = 0;
    std::int64_t voiceables = 0;
    std::int64_t semiVoiceables = 0;
};

// What the counting needs to know of each byte of a half-width word, as
// bits. The two mark bits are the mark kinds themselves.
constexpr std::uint8_t VoicedMarkBit = VoicedKind;          // ﾞ
constexpr std::uint8_t SemiVoicedMarkBit = SemiVoicedKind;  // ﾟ
constexpr std::uint8_t AnyMark = VoicedMarkBit | SemiVoicedMarkBit;
constexpr std::uint8_t LetterBit = 4;          // LetterSet
constexpr std::uint8_t VoiceableBit = 8;       // VoiceableSet
constexpr std::uint8_t SemiVoiceableBit = 16;  // SemiVoiceableSet
constexpr std::uint8_t LongVowelBit = 32;      // ｰ
constexpr std::uint8_t VowelLetterBit = 64;    // IsVowelLetter
static_assert(VoicedKind == 1 && SemiVoicedKind == 2);

using ByteTraits = std::array<std::uint8_t, 256>;

ByteTraits MakeByteTraits() {
    ByteTraits traits{};
    for (unsigned b = 0; b < traits.size(); ++b) {
        const auto ch = static_cast<unsigned char>(b);
        std::uint8_t kind = 0;
        if (ch == VoicedMark) kind |= VoicedMarkBit;
        if (ch == SemiVoicedMark) kind |= SemiVoicedMarkBit;
        if (LetterSet.Contains(ch)) kind |= LetterBit;
        if (VoiceableSet.Contains(ch)) kind |= VoiceableBit;
        if (SemiVoiceableSet.Contains(ch)) kind |= SemiVoiceableBit;
        if (ch == LongVowelLetter) kind |= LongVowelBit;
        if (IsVowelLetter(ch)) kind |= VowelLetterBit;
        traits[b] = kind;
    }
    return traits;
}

const ByteTraits& Traits() {
    static const ByteTraits traits = MakeByteTraits();
    return traits;
}

// Takes no part in the counting.
struct NoLetterObserver {
    void Letter(int, int) {}
    void End() {}
};

// Walks one word. The previous letter and its class are carried across marks
// and skipped bytes, so neither breaks a letter pair. The observer sees every
// letter with the mark after it, then the end of the word, in the same walk.
template <typename LetterObserver>
class WordCounter {
public:
    WordCounter(NameModel& model, std::string_view word, LetterObserver& observer)
        : model_(model), word_(word), observer_(observer) {}

    WordTally Count() {
        const ByteTraits& traits = Traits();
        for (std::size_t k = 0; k < word_.size(); ++k) {
            const auto ch = static_cast<unsigned char>(word_[k]);
            const bool last = k + 1 == word_.size();
            const std::uint8_t kind = traits[ch];
            if ((kind & AnyMark) != 0) {
                tally_.voicedMarks += kind & VoicedMarkBit;
                tally_.semiVoicedMarks += (kind & SemiVoicedMarkBit) >> 1;
                if (last) CountMarkAtEnd();
            } else if ((kind & LetterBit) != 0) {
                CountLetter(ch, kind, k == 0, last);
                observer_.Letter(LetterIndex(ch), last ? NoMarkKind : MarkKindOf(traits, k + 1));
            }
        }
        observer_.End();
        return tally_;
    }

private:
    // The kind of the mark at position k, if it is one.
    int MarkKindOf(const ByteTraits& traits, std::size_t k) const {
        return traits[static_cast<unsigned char>(word_[k])] & AnyMark;
    }

    // A word that ends in a mark ends with the letter that carries it.
    void CountMarkAtEnd() {
        if (prevLetter_ != NoLetter) SaturatingIncrement(model_.LastLetterRate[prevLetter_]);
    }

    void CountLetter(unsigned char ch, std::uint8_t kind, bool first, bool last) {
        const int i = LetterIndex(ch);
        ++tally_.letters;
        SaturatingIncrement(model_.LetterRate[i]);

        // ｯ and ｰ have no vowel of their own: they carry the one before them.
        int cls = model_.LetterClass[i];
        if (cls >= ClassCount) cls = prevClass_;

        tally_.voiceables += (kind & VoiceableBit) != 0 ? 1 : 0;
        tally_.semiVoiceables += (kind & SemiVoiceableBit) != 0 ? 1 : 0;
        tally_.longMarks += (kind & LongVowelBit) != 0 ? 1 : 0;
        if ((kind & VowelLetterBit) != 0 && cls == prevClass_ && prevLetter_ != SmallTsuIndex) {
            ++tally_.repeatedVowels;
        }

        if (first) {
            SaturatingIncrement(model_.FirstLetterRate[i]);
        } else {
            if (prevLetter_ != NoLetter) SaturatingIncrement(model_.FollowMatrix[prevLetter_][i]);
            if (IsVowelClass(prevClass_) && IsVowelClass(cls)) {
                SaturatingIncrement(model_.ClassMatrix[prevClass_][cls]);
            }
            if (last) SaturatingIncrement(model_.LastLetterRate[i]);
        }
        prevLetter_ = i;
        prevClass_ = cls;
    }

    NameModel& model_;
    std::string_view word_;
    LetterObserver& observer_;
    int prevLetter_ = NoLetter;
    int prevClass_ = NoClass;
    WordTally tally_;
};

void AddTally(NameModel& model, const WordTally& tally) {
    SaturatingIncrement(model.WordCount);
    SaturatingAdd(model.LetterCount, tally.letters);
    SaturatingAdd(model.LongMarkCount, tally.longMarks);
    SaturatingAdd(model.LongVowelChances, tally.repeatedVowels + tally.longMarks);
    SaturatingAdd(model.VoicedMarkCount, tally.voicedMarks);
    SaturatingAdd(model.SemiVoicedMarkCount, tally.semiVoicedMarks);
    SaturatingAdd(model.VoiceableCount, tally.voiceables);
    SaturatingAdd(model.SemiVoiceableCount, tally.semiVoiceables);
    if (tally.letters > model.InputMaxLength) {
        model.InputMaxLength = detail::Saturate(tally.letters);
    }
}

// Turns the counts into rates, weights and rankings.
void FinishModel(NameModel& model) {
    ComputeRates(model);
    ComputeModelMaxLength(model);
    NormalizeModel(model);
    RankLetters(model);
}

}  // namespace

void CountWord(NameModel& model, std::string_view halfWidthWord) {
    NoLetterObserver none;
    AddTally(model, WordCounter(model, halfWidthWord, none).Count());
}

void CountWord(NameModel& model, NaturalCounts& natural, std::string_view halfWidthWord) {
    NaturalWordCounter counter(natural);
    AddTally(model, WordCounter(model, halfWidthWord, counter).Count());
}

namespace {

// Calls count(halfWidthWord) for each word of the list in order. The bytes
// of a longer word are held apart from the list, so the walk in sorted order
// reaches them in no particular order: they are fetched a few words ahead,
// so that the walk does not wait for each in turn.
template <typename Count>
void ForEachHalfWidthWord(const WordList& corpusWords, Count count) {
    constexpr std::size_t FetchAhead = 32;
    const std::vector<std::string>& words = corpusWords.Words();
    HalfWidthWords halfWidth;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k + FetchAhead < words.size()) __builtin_prefetch(words[k + FetchAhead].data());
        count(halfWidth.Convert(words[k]));
    }
}

}  // namespace

void AnalyzeCorpus(NameModel& model, const WordList& corpusWords) {
    ResetModel(model);
    // Every later step divides by the word count.
    if (corpusWords.Empty()) return;
    ForEachHalfWidthWord(corpusWords, [&](std::string_view word) { CountWord(model, word); });
    FinishModel(model);
}

void AnalyzeCorpus(NameModel& model, NaturalCounts& natural, const WordList& corpusWords) {
    ResetModel(model);
    ResetNaturalCounts(natural);
    if (corpusWords.Empty()) return;
    ForEachHalfWidthWord(corpusWords,
                         [&](std::string_view word) { CountWord(model, natural, word); });
    FinishModel(model);
}

}  // namespace kanaforge
