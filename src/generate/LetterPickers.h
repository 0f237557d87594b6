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
#include "generate/SmallKanaAfterMark.h"
#include "model/NameModel.h"

namespace kanaforge {

namespace detail {

inline constexpr int NoLetter = -1;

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

// ScanRanked for the pickers' kind of acceptance: a candidate that admit
// takes is accepted when a draw against chance(candidate) wins. Whether a
// candidate is admitted does not depend on the draws, so the first pass
// keeps the admitted candidates with their chances and the passes after it
// walk only those: the same draws, without testing every candidate again.
template <typename Random, typename Admit, typename Chance>
int DrawRanked(const LetterRow& order, Admit admit, Chance chance, Random& random) {
    std::array<std::int32_t, AlphabetSize> letters;
    std::array<std::int32_t, AlphabetSize> chances;
    std::size_t admitted = 0;
    for (const std::int32_t candidate : order) {
        if (!admit(candidate)) continue;
        const std::int32_t percent = chance(candidate);
        if (DrawPercent(random, percent)) return candidate;
        letters[admitted] = candidate;
        chances[admitted] = percent;
        ++admitted;
    }
    for (int pass = 1; pass <= RetryRounds; ++pass) {
        for (std::size_t k = 0; k < admitted; ++k) {
            if (DrawPercent(random, chances[k])) return letters[k];
        }
    }
    return NoLetter;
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
    static std::uint64_t Bit(int index) { return std::uint64_t{1} << index; }
    std::uint64_t blocked_ = 0;
};

}  // namespace detail

// The pick of the letter at index, with its class.
inline LetterPick PickOf(const NameModel& model, int index) {
    return LetterPick{LetterAt(index), model.LetterClass[index], index};
}

// Candidates FirstOrder; accepted with FirstLetterRate. Fallback: FirstOrder[0].
// No long-vowel substitution.
template <typename Random>
LetterPick PickFirstLetter(const NameModel& model, Random& random) {
    const int chosen = detail::DrawRanked(
        model.FirstOrder, [&](int c) { return model.FirstLetterRate[c] > 0; },
        [&](int c) { return model.FirstLetterRate[c]; }, random);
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
                          Random& random) {
    const LetterRow& weights = model.FollowMatrix[previous.Index];
    const LetterRow& order = model.FollowOrder[previous.Index];
    const detail::FollowFilter follow(previous.Letter, previousMarked);
    const int chosen = detail::DrawRanked(
        order, [&](int c) { return weights[c] > 0 && follow.Admits(c); },
        [&](int c) { return weights[c]; }, random);
    const int letter = chosen != detail::NoLetter ? chosen : order[0];
    return ApplyLongVowel(model, PickOf(model, letter), previous.Class, random);
}

// Candidates FollowOrder[previous.Index] with a FollowMatrix entry above 0
// that CanFollow admits, accepted with LastLetterRate (drawn even at 0).
// Fallback: the lowest-ranked successor. Then the long-vowel substitution.
template <typename Random>
LetterPick PickLastLetter(const NameModel& model, const LetterPick& previous, bool previousMarked,
                          Random& random) {
    const LetterRow& weights = model.FollowMatrix[previous.Index];
    const LetterRow& order = model.FollowOrder[previous.Index];
    const detail::FollowFilter follow(previous.Letter, previousMarked);
    const int chosen = detail::DrawRanked(
        order, [&](int c) { return weights[c] > 0 && follow.Admits(c); },
        [&](int c) { return model.LastLetterRate[c]; }, random);
    // The fallback is the candidate examined last, the lowest-ranked one.
    const int letter = chosen != detail::NoLetter ? chosen : order[AlphabetSize - 1];
    return ApplyLongVowel(model, PickOf(model, letter), previous.Class, random);
}

}  // namespace kanaforge
