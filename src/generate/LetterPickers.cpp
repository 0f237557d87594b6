/*
 * Draws the letters of a name in turn: the first from its own rates, a later one from the
 * FollowMatrix and FollowOrder rows that the previous pick's Index selects. A picker scans its
 * ranking with ScanRanked and takes a fixed fallback when no pass accepts.
 */
#include "generate/LetterPickers.h"

#include "generate/SmallKanaAfterMark.h"

namespace kanaforge {

using detail::NoLetter;
using detail::ScanRanked;

LetterPick PickOf(const NameModel& model, int index) {
    return LetterPick{LetterAt(index), model.LetterClass[index], index};
}

LetterPick PickFirstLetter(const NameModel& model, RandomSource& random) {
    const int chosen = ScanRanked(model.FirstOrder, [&](int c) {
        const std::int32_t rate = model.FirstLetterRate[c];
        return rate > 0 && DrawPercent(random, rate);
    });
    return PickOf(model, chosen != NoLetter ? chosen : model.FirstOrder[0]);
}

LetterPick PickNextLetter(const NameModel& model, const LetterPick& previous, bool previousMarked,
                          RandomSource& random) {
    const LetterRow& weights = model.FollowMatrix[previous.Index];
    const LetterRow& order = model.FollowOrder[previous.Index];
    // The draw comes last, so a refused candidate uses up no random number; reordering the tests
    // would shift the later draws.
    const int chosen = ScanRanked(order, [&](int c) {
        return weights[c] > 0 && CanFollow(previous.Letter, previousMarked, LetterAt(c)) &&
               DrawPercent(random, weights[c]);
    });
    // The fallback skips both tests, so it can be a letter that CanFollow refuses.
    const int letter = chosen != NoLetter ? chosen : order[0];
    return ApplyLongVowel(model, PickOf(model, letter), previous.Class, random);
}

LetterPick PickLastLetter(const NameModel& model, const LetterPick& previous, bool previousMarked,
                          RandomSource& random) {
    const LetterRow& weights = model.FollowMatrix[previous.Index];
    const LetterRow& order = model.FollowOrder[previous.Index];
    // The weight only admits a candidate here: with weight 5 and last rate 40, the draw is against
    // 40.
    const int chosen = ScanRanked(order, [&](int c) {
        return weights[c] > 0 && CanFollow(previous.Letter, previousMarked, LetterAt(c)) &&
               DrawPercent(random, model.LastLetterRate[c]);
    });
    // The fallback is the candidate examined last, the lowest-ranked one.
    const int letter = chosen != NoLetter ? chosen : order[AlphabetSize - 1];
    return ApplyLongVowel(model, PickOf(model, letter), previous.Class, random);
}

LetterPick ApplyLongVowel(const NameModel& model, LetterPick pick, int previousClass,
                          RandomSource& random) {
    if (IsVowelLetter(pick.Letter) && pick.Class == previousClass &&
        DrawPercent(random, model.LongMarkRate)) {
        // Class stays, so a further vowel of that class can become ｰ too, while the new Index
        // makes the next pick use the rows of ｰ.
        pick.Letter = LongVowelLetter;
        pick.Index = LongVowelIndex;
    }
    return pick;
}

}  // namespace kanaforge
