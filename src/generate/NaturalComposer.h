// The natural composition style: names composed as in the standard style
// (NameComposer.h), with the same first-letter picker, CanFollow and long
// vowels, but from what NaturalCounts adds wherever the corpus has seen
// enough of it:
//
//   length        drawn by the corpus's word lengths from MinNaturalLength
//                 up to the run's maximum, instead of evenly
//   middle letter the letters seen after the letter two back and the letter
//                 before with its mark, ranked by how often, each accepted
//                 with its share of them in percent
//   last letter   the same over the endings seen after the letter before,
//                 ｯ left out
//   mark          drawn by the marks the letter took after the letter
//                 before with its mark
//
// Where a context was seen too rarely, each step falls back to the standard
// one. Draw order for one name: the length draw (variable mode only); then
// for each letter its picker's draws, the long-vowel draw and the mark draw.
#pragma once

#include <optional>
#include <string>

#include "generate/GenerationOptions.h"
#include "generate/LetterPick.h"
#include "generate/NameComposer.h"
#include "generate/RandomSource.h"
#include "model/NameModel.h"
#include "model/NaturalCounts.h"

namespace kanaforge {

// Shorter names that follow the corpus closely are mostly words of it, so
// variable lengths start here unless the run's maximum is lower.
inline constexpr int MinNaturalLength = 4;
// Fewest sightings of a pair context or an ending row for it to be used.
inline constexpr int MinPairSightings = 10;
// Fewest sightings of a letter after a letter with its mark for that
// context to decide the letter's mark.
inline constexpr int MinMarkSightings = 5;

// Fixed mode: the fixed length, kept within 2..14. Variable mode: one draw
// by the corpus's counts of the lengths MinNaturalLength..maxLength (capped
// at 14), or of 2..maxLength when the maximum is lower or the corpus has no
// word of those lengths, or RandomLength(2, maxLength) when it has none of
// these either.
int NaturalLength(const NaturalCounts& natural, const GenerationOptions& options, int maxLength,
                  RandomSource& random);

// The mark of letter after the letter before with its mark (context, a
// MarkedLetter or WordStartContext): one draw by the marks the letter took
// there (whatever the letter two back), counting only the marks it may take
// (VoiceableSet, SemiVoiceableSet). DecideVoicing when it was seen there
// fewer than MinMarkSightings times; no draw when it never took a mark
// there, or for a letter outside both sets.
Voicing DecideNaturalVoicing(const NameModel& model, const NaturalCounts& natural, int context,
                             unsigned char letter, RandomSource& random);

// A middle letter after previous (carrying previousMark) and twoBack (a
// letter index or WordStartLetter). The letters that CanFollow admits are
// ranked by their counts in PairFollow[twoBack][previous with its mark]
// (all marks together), each accepted with its share of the admitted counts
// in percent; after 1 + RetryRounds passes the top one. Then the long-vowel
// substitution. PickNextLetter when the admitted letters were seen fewer
// than MinPairSightings times.
LetterPick PickNaturalNextLetter(const NameModel& model, const NaturalCounts& natural, int twoBack,
                                 const LetterPick& previous, Voicing previousMark,
                                 RandomSource& random);

// The last letter after previous: as PickNaturalNextLetter, over the
// endings after previous (Endings), ｯ left out. PickLastLetter when the
// admitted endings were seen fewer than MinPairSightings times.
LetterPick PickNaturalLastLetter(const NameModel& model, const NaturalCounts& natural,
                                 const LetterPick& previous, Voicing previousMark,
                                 RandomSource& random);

// One name in half-width form, as ComposeHalfWidthName but in the natural
// style.
std::string ComposeNaturalHalfWidthName(const NameModel& model, const NaturalCounts& natural,
                                        const GenerationOptions& options, int maxLength,
                                        RandomSource& random);

// The same with its first letter (its pick and its mark decision) drawn
// again until gate takes it, as the standard style's steered start
// (NameComposer.h); nothing when gate gives up.
std::optional<std::string> ComposeNaturalHalfWidthName(const NameModel& model,
                                                       const NaturalCounts& natural,
                                                       const GenerationOptions& options,
                                                       int maxLength, RandomSource& random,
                                                       FirstLetterGate& gate);

}  // namespace kanaforge
