// The natural composition style: names composed as in the standard style
// (NameComposer.h), with its pickers, CanFollow and long vowels, but with
// what NaturalCounts adds where the corpus has seen enough of it:
//
//   length        drawn from the corpus's word lengths from MinNaturalLength
//                 up to the run's maximum, instead of evenly
//   middle letter ranked by the letter two back and the letter before with
//                 its mark (PairFollow), weighed as the follow weights are
//   last letter   ranked by the words' endings after the letter before
//                 (Endings), never ｯ
//   mark          drawn from the marks the letter took after the letter
//                 before with its mark (ContextMarks), else from the marks it
//                 took anywhere (LetterMarks)
//
// Where a context was seen too rarely, each step falls back to the standard
// one. Draw order for one name: the length draw (variable mode only); then
// for each letter its picker's draws, the long-vowel draw and the mark draw.
#pragma once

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
// in that context, when seen there at least MinMarkSightings times, else by
// the marks it took anywhere, counting only the marks the letter may take
// (VoiceableSet, SemiVoiceableSet). No draw when the counts leave only no
// mark, or for a letter outside both sets; DecideVoicing for a letter never
// seen.
Voicing DecideNaturalVoicing(const NameModel& model, const NaturalCounts& natural, int context,
                             unsigned char letter, RandomSource& random);

// A middle letter after previous (carrying previousMark) and twoBack (a
// letter index or WordStartLetter). Candidates that CanFollow admits are
// ranked by their weight in PairFollow[twoBack][previous with its mark],
// each accepted with it as a percent; after 1 + RetryRounds passes the top
// one. Then the long-vowel substitution. PickNextLetter when the admitted
// candidates were seen fewer than MinPairSightings times.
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

}  // namespace kanaforge
