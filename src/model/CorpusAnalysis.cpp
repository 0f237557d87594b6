#include "model/CorpusAnalysis.h"

#include <cstdint>

#include "model/LetterRanking.h"
#include "model/ModelRates.h"
#include "model/Saturating.h"
#include "text/HenkanJ.h"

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
        for (std::size_t k = 0; k < word_.size(); ++k) {
            const auto ch = static_cast<unsigned char>(word_[k]);
            const bool last = k + 1 == word_.size();
            if (ch == VoicedMark) {
                ++tally_.voicedMarks;
                if (last) CountMarkAtEnd();
            } else if (ch == SemiVoicedMark) {
                ++tally_.semiVoicedMarks;
                if (last) CountMarkAtEnd();
            } else if (LetterSet.Contains(ch)) {
                CountLetter(ch, k == 0, last);
                observer_.Letter(LetterIndex(ch), MarkAfter(k));
            }
        }
        observer_.End();
        return tally_;
    }

private:
    // The kind of the mark written directly after position k, if any.
    int MarkAfter(std::size_t k) const {
        if (k + 1 >= word_.size()) return NoMarkKind;
        const auto next = static_cast<unsigned char>(word_[k + 1]);
        if (next == VoicedMark) return VoicedKind;
        if (next == SemiVoicedMark) return SemiVoicedKind;
        return NoMarkKind;
    }

    // A word that ends in a mark ends with the letter that carries it.
    void CountMarkAtEnd() {
        if (prevLetter_ != NoLetter) SaturatingIncrement(model_.LastLetterRate[prevLetter_]);
    }

    void CountLetter(unsigned char ch, bool first, bool last) {
        const int i = LetterIndex(ch);
        ++tally_.letters;
        SaturatingIncrement(model_.LetterRate[i]);

        // ｯ and ｰ have no vowel of their own: they carry the one before them.
        int cls = model_.LetterClass[i];
        if (cls >= ClassCount) cls = prevClass_;

        if (VoiceableSet.Contains(ch)) ++tally_.voiceables;
        if (SemiVoiceableSet.Contains(ch)) ++tally_.semiVoiceables;
        if (ch == LongVowelLetter) ++tally_.longMarks;
        if (IsVowelLetter(ch) && cls == prevClass_ && prevLetter_ != SmallTsuIndex) {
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

void AnalyzeCorpus(NameModel& model, const WordList& corpusWords) {
    ResetModel(model);
    // Every later step divides by the word count.
    if (corpusWords.Empty()) return;
    for (const std::string& word : corpusWords.Words()) CountWord(model, ToHalfWidth(word));
    FinishModel(model);
}

void AnalyzeCorpus(NameModel& model, NaturalCounts& natural, const WordList& corpusWords) {
    ResetModel(model);
    ResetNaturalCounts(natural);
    if (corpusWords.Empty()) return;
    for (const std::string& word : corpusWords.Words()) {
        CountWord(model, natural, ToHalfWidth(word));
    }
    FinishModel(model);
}

}  // namespace kanaforge
