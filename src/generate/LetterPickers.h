// Choosing the letters of a name from the model. Each picker walks a ranked
// list of candidates, accepting one with the chance the model gives; after
// 1 + RetryRounds passes without acceptance it takes its fallback letter.
// The pickers only read the model; every chance is a draw of 0..99 from
// random, made only once every earlier test of the candidate has passed.
//
// The pickers are templates over the source of chance (a RandomSource or
// the final MersenneRandom, see WithDirectDraws), since they make nearly
// every draw of a name.
#pragma once

#include <array>
#include <cstdint>

#include "generate/GenerationOptions.h"
#include "generate/LetterPick.h"
#include "generate/RandomSource.h"
#include "generate/RankedDraws.h"
#include "generate/SmallKanaAfterMark.h"
#include "model/NameModel.h"

namespace kanaforge {

namespace detail {

// The scan common to the pickers: walks order up to 1 + RetryRounds times
// and returns the first candidate that accept takes, or NoLetter.
template <typename Accept>
int ScanRanked(const LetterRow& order, Accept accept) {
    for (int pass = 0; pass <= RetryRounds; ++pass) {
        for (std::int32_t candidate : order) {
            if (accept(candidate)) return candidate;
        }
    }
    return NoLetter;
}

// ScanRanked for the pickers' kind of acceptance: a candidate that
// rule.Admits is accepted when a draw against rule.Chance(candidate) wins.
// The first pass keeps the admitted candidates it lost on, and the passes
// after it walk only those (RankedDraws.h).
template <typename Random, typename Rule>
int DrawRanked(const LetterRow& order, const Rule& rule, Random& random) {
    RankedCandidates later;
    for (const std::int32_t candidate : order) {
        if (!rule.Admits(candidate)) continue;
        const std::int32_t percent = rule.Chance(candidate);
        if (DrawPercent(random, percent)) return candidate;
        later.Add(candidate, percent);
    }
    later.Close();
    return DrawRanked(later, RetryRounds, random);
}

// Whether a candidate may follow the previous letter: CanFollow for each
// small kana, decided once for the previous letter and its mark.
class FollowFilter {
public:
    FollowFilter(unsigned char previous, bool previousMarked) {
        if (!previousMarked) return;
        for (std::size_t row = 0; row < SmallKanaAfterMark.size(); ++row) {
            const unsigned char smallKana = SmallKanaAfterMark[row].smallKana;
            if (!CanFollow(previous, true, smallKana)) blocked_ |= Bit(LetterIndex(smallKana));
        }
    }
    bool Admits(int index) const { return (blocked_ & Bit(index)) == 0; }

private:
    // Letter indexes are 0..AlphabetSize-1, fewer than 64.
    static std::uint64_t Bit(int index) {
        return std::uint64_t{1} << (static_cast<unsigned>(index) % 64u);
    }
    std::uint64_t blocked_ = 0;
};

// The first letter's candidates: a first-letter rate above 0, accepted
// with it.
struct FirstLetterRule {
    const NameModel& model;
    bool Admits(int c) const { return model.FirstLetterRate[c] > 0; }
    std::int32_t Chance(int c) const { return model.FirstLetterRate[c]; }
};

// A following letter's candidates: a follow weight above 0 and admitted by
// CanFollow, accepted with chances (the weights for a middle letter, the
// last-letter rates for the last).
struct FollowRule {
    const LetterRow& weights;
    const LetterRow& chances;
    FollowFilter follow;
    bool Admits(int c) const { return weights[c] > 0 && follow.Admits(c); }
    std::int32_t Chance(int c) const { return chances[c]; }
};

inline FollowRule NextLetterRule(const NameModel& model, int previous, unsigned char letter,
                                 bool marked) {
    return {model.FollowMatrix[previous], model.FollowMatrix[previous], {letter, marked}};
}

inline FollowRule LastLetterRule(const NameModel& model, int previous, unsigned char letter,
                                 bool marked) {
    return {model.FollowMatrix[previous], model.LastLetterRate, {letter, marked}};
}

}  // namespace detail

// Every candidate list the pickers walk, gathered once from a model (for a
// batch of names), so that a pick only draws. The model must not change
// while the tables are used.
class PickTables {
public:
    explicit PickTables(const NameModel& model)
        : first_(model.FirstOrder, detail::FirstLetterRule{model}) {
        for (int previous = 0; previous < AlphabetSize; ++previous) {
            for (const bool marked : {false, true}) {
                const LetterRow& order = model.FollowOrder[previous];
                const unsigned char letter = LetterAt(previous);
                next_[Row(previous, marked)] = detail::RankedCandidates(
                    order, detail::NextLetterRule(model, previous, letter, marked));
                last_[Row(previous, marked)] = detail::RankedCandidates(
                    order, detail::LastLetterRule(model, previous, letter, marked));
            }
        }
    }

    const detail::RankedCandidates& First() const { return first_; }
    const detail::RankedCandidates& Next(int previous, bool marked) const {
        return next_[Row(previous, marked)];
    }
    const detail::RankedCandidates& Last(int previous, bool marked) const {
        return last_[Row(previous, marked)];
    }

private:
    static std::size_t Row(int previous, bool marked) {
        return 2 * static_cast<std::size_t>(previous) + (marked ? 1 : 0);
    }

    detail::RankedCandidates first_;
    std::array<detail::RankedCandidates, std::size_t{2} * AlphabetSize> next_;
    std::array<detail::RankedCandidates, std::size_t{2} * AlphabetSize> last_;
};

// The pick of the letter at index, with its class.
inline LetterPick PickOf(const NameModel& model, int index) {
    return LetterPick{LetterAt(index), model.LetterClass[index], index};
}

// Each picker walks its candidates from tables when given (built from the
// same model), else gathers them as it walks: the same draws either way.

// Candidates FirstOrder; accepted with FirstLetterRate. Fallback: FirstOrder[0].
// No long-vowel substitution.
template <typename Random>
LetterPick PickFirstLetter(const NameModel& model, Random& random,
                           const PickTables* tables = nullptr) {
    const int chosen =
        tables != nullptr
            ? detail::DrawRanked(tables->First(), 1 + RetryRounds, random)
            : detail::DrawRanked(model.FirstOrder, detail::FirstLetterRule{model}, random);
    return PickOf(model, chosen != detail::NoLetter ? chosen : model.FirstOrder[0]);
}

// A vowel letter ｱ..ｵ of the same class as the letter before it becomes ｰ
// (Index 10, Class kept) when a draw against LongMarkRate wins; any other
// pick is returned unchanged without a draw.
template <typename Random>
LetterPick ApplyLongVowel(const NameModel& model, LetterPick pick, int previousClass,
                          Random& random) {
    if (IsVowelLetter(pick.Letter) && pick.Class == previousClass &&
        DrawPercent(random, model.LongMarkRate)) {
        pick.Letter = LongVowelLetter;
        pick.Index = LongVowelIndex;
    }
    return pick;
}

// Candidates FollowOrder[previous.Index], accepted with FollowMatrix when
// CanFollow admits them. Fallback: the top-ranked successor. Then the
// long-vowel substitution. previousMarked: the previous letter took a mark.
template <typename Random>
LetterPick PickNextLetter(const NameModel& model, const LetterPick& previous, bool previousMarked,
                          Random& random, const PickTables* tables = nullptr) {
    const LetterRow& order = model.FollowOrder[previous.Index];
    const int chosen =
        tables != nullptr
            ? detail::DrawRanked(tables->Next(previous.Index, previousMarked), 1 + RetryRounds,
                                 random)
            : detail::DrawRanked(
                  order,
                  detail::NextLetterRule(model, previous.Index, previous.Letter, previousMarked),
                  random);
    const int letter = chosen != detail::NoLetter ? chosen : order[0];
    return ApplyLongVowel(model, PickOf(model, letter), previous.Class, random);
}

// Candidates FollowOrder[previous.Index] with a FollowMatrix entry above 0
// that CanFollow admits, accepted with LastLetterRate (drawn even at 0).
// Fallback: the lowest-ranked successor. Then the long-vowel substitution.
template <typename Random>
LetterPick PickLastLetter(const NameModel& model, const LetterPick& previous, bool previousMarked,
                          Random& random, const PickTables* tables = nullptr) {
    const LetterRow& order = model.FollowOrder[previous.Index];
    const int chosen =
        tables != nullptr
            ? detail::DrawRanked(tables->Last(previous.Index, previousMarked), 1 + RetryRounds,
                                 random)
            : detail::DrawRanked(
                  order,
                  detail::LastLetterRule(model, previous.Index, previous.Letter, previousMarked),
                  random);
    // The fallback is the candidate examined last, the lowest-ranked one.
    const int letter = chosen != detail::NoLetter ? chosen : order[AlphabetSize - 1];
    return ApplyLongVowel(model, PickOf(model, letter), previous.Class, random);
}

}  // namespace kanaforge
