// Choosing the letters of a name from the model. Each picker walks a ranked
// list of candidates, accepting one with the chance the model gives; after
// 1 + RetryRounds passes without acceptance it takes its fallback letter.
// The pickers only read the model; every chance is a draw of 0..99 from
// random, made only once every earlier test of the candidate has passed.
#pragma once

#include "generate/GenerationOptions.h"
#include "generate/LetterPick.h"
#include "generate/RandomSource.h"
#include "model/NameModel.h"

namespace kanaforge {

// The pick of the letter at index, with its class.
LetterPick PickOf(const NameModel& model, int index);

// Candidates FirstOrder; accepted with FirstLetterRate. Fallback: FirstOrder[0].
// No long-vowel substitution.
LetterPick PickFirstLetter(const NameModel& model, RandomSource& random);

// Candidates FollowOrder[previous.Index], accepted with FollowMatrix when
// CanFollow admits them. Fallback: the top-ranked successor. Then the
// long-vowel substitution. previousMarked: the previous letter took a mark.
LetterPick PickNextLetter(const NameModel& model, const LetterPick& previous, bool previousMarked,
                          RandomSource& random);

// Candidates FollowOrder[previous.Index] with a FollowMatrix entry above 0
// that CanFollow admits, accepted with LastLetterRate (drawn even at 0).
// Fallback: the lowest-ranked successor. Then the long-vowel substitution.
LetterPick PickLastLetter(const NameModel& model, const LetterPick& previous, bool previousMarked,
                          RandomSource& random);

// A vowel letter ｱ..ｵ of the same class as the letter before it becomes ｰ
// (Index 10, Class kept) when a draw against LongMarkRate wins; any other
// pick is returned unchanged without a draw.
LetterPick ApplyLongVowel(const NameModel& model, LetterPick pick, int previousClass,
                          RandomSource& random);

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

}  // namespace detail
}  // namespace kanaforge
