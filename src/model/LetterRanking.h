// Ranking the letters by their normalised weights, for the pickers.
#pragma once

#include "model/NameModel.h"

namespace kanaforge {

// The 56 letter indexes ordered by values, highest first; equal values keep
// ascending index order, so every run ranks the same way.
LetterRow RankByValue(const LetterRow& values);

// FollowOrder[p] from FollowMatrix[p] for every p, and FirstOrder from
// FirstLetterRate. Must follow NormalizeModel.
void RankLetters(NameModel& model);

}  // namespace kanaforge
