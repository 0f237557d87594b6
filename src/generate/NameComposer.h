// Composing a name: a length, then the first letter, the middle letters and
// the last letter (LetterPickers.h), each followed by its mark decision, and
// finally the conversion to full-width katakana.
//
// Draw order for one name: the length draws (variable mode only); then for
// each letter its picker's draws, the long-vowel draw, and the draws of
// DecideVoicing.
#pragma once

#include <string>

#include "generate/GenerationOptions.h"
#include "generate/RandomSource.h"
#include "model/NameModel.h"
#include "model/NaturalCounts.h"

namespace kanaforge {

enum class Voicing { None = 0, Voiced = 1, SemiVoiced = 2 };

// Whether a letter takes ﾞ or ﾟ: a draw against SemiVoicedRate for ﾊ..ﾎ,
// then one against VoicedRate for a voiceable letter; when both win, a third
// draw of 50 or less gives the voiced mark (51 in 100), above 50 the
// semi-voiced one. A letter outside both sets makes no draw.
Voicing DecideVoicing(const NameModel& model, unsigned char letter, RandomSource& random);

// Appends letter to a half-width name, followed by ﾞ or ﾟ as mark says.
void AppendWithMark(std::string& name, unsigned char letter, Voicing mark);

// Draws 0..maxLength until the draw is at least minLength. A minLength of 0
// or less gives 0 and a maxLength below minLength gives minLength, both
// without a draw, so the call always ends.
int RandomLength(int minLength, int maxLength, RandomSource& random);

// The maximum length of a run: ModelMaxLength, InputMaxLength or
// customMaxLength as options.maxLengthSource names it, capped at 14.
int RunMaxLength(const GenerationOptions& options, const NameModel& model);

// One name in half-width form (letters followed by their marks). It has
// exactly L letters: the fixed length, or RandomLength(2, maxLength) in
// variable mode; L is kept within 2..14.
std::string ComposeHalfWidthName(const NameModel& model, const GenerationOptions& options,
                                 int maxLength, RandomSource& random);

// ComposeHalfWidthName converted to full-width katakana (Shift-JIS): L
// two-byte characters, a letter and its mark becoming one (ｶﾞ → ガ, ｳﾞ → ヴ).
// Always the standard style, whatever options.composeStyle says.
std::string GenerateName(const NameModel& model, const GenerationOptions& options, int maxLength,
                         RandomSource& random);

// A name in the style options.composeStyle names: the standard one above,
// or the natural one (NaturalComposer.h), which also reads natural.
std::string GenerateName(const NameModel& model, const NaturalCounts& natural,
                         const GenerationOptions& options, int maxLength, RandomSource& random);

}  // namespace kanaforge
