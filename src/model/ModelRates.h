// Turning the counts of an analysis into percent rates and weights. Integer
// percent arithmetic throughout: multiply first, then divide, discarding the
// remainder (formed in 64 bits and saturated, see Saturating.h).
#pragma once

#include "model/NameModel.h"

namespace kanaforge {

// LongMarkRate, VoicedRate and SemiVoicedRate from their counts; a rate
// whose divisor is 0 stays 0. A rate may exceed 100.
void ComputeRates(NameModel& model);

// ModelMaxLength = mean + (InputMaxLength − mean) div 2, where mean is
// LetterCount div WordCount. A WordCount of 0 leaves it unchanged.
void ComputeModelMaxLength(NameModel& model);

// Rewrites the counted arrays in place, in this order: first/last-letter and
// letter percentages; the class weight of the first and last rates of
// letters 0..5 (from the raw class counts); class-transition shares; follow
// weights. Runs once per counting: a second run would scale percentages.
void NormalizeModel(NameModel& model);

}  // namespace kanaforge
