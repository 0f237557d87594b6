/*
 * Turns rows of weights into rankings of letter indexes, one per preceding letter and one for
 * first letters.
 */
#include "model/LetterRanking.h"

namespace kanaforge {

LetterRow RankByValue(const LetterRow& values) {
    // Insertion sort: stable, allocation-free and quick for 56 entries.
    LetterRow order{};
    for (int j = 0; j < AlphabetSize; ++j) {
        int r = j;
        // The strict comparison keeps ties in index order: values 5, 9, 9 rank as 1, 2, 0.
        while (r > 0 && values[order[r - 1]] < values[j]) {
            order[r] = order[r - 1];
            --r;
        }
        order[r] = j;
    }
    return order;
}

void RankLetters(NameModel& model) {
    for (int p = 0; p < AlphabetSize; ++p) {
        model.FollowOrder[p] = RankByValue(model.FollowMatrix[p]);
    }
    model.FirstOrder = RankByValue(model.FirstLetterRate);
}

}  // namespace kanaforge
