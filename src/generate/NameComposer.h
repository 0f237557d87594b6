// Composing a name: a length, then the first letter, the middle letters and
// the last letter (LetterPickers.h), each followed by its mark decision, and
// finally the conversion to full-width katakana.
//
// Draw order for one name: the length draws (variable mode only); then for
// each letter its picker's draws, the long-vowel draw, and the draws of
// DecideVoicing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "generate/GenerationOptions.h"
#include "generate/RandomSource.h"
#include "model/NameModel.h"
#include "model/NaturalCounts.h"
#include "model/SubType.h"

namespace kanaforge {

enum class Voicing { None = 0, Voiced = 1, SemiVoiced = 2 };

// Whether a letter takes ﾞ or ﾟ: a draw against SemiVoicedRate for ﾊ..ﾎ,
// then one against VoicedRate for a voiceable letter; when both win, a third
// draw of 50 or less gives the voiced mark (51 in 100), above 50 the
// semi-voiced one. A letter outside both sets makes no draw.
template <typename Random>
Voicing DecideVoicing(const NameModel& model, unsigned char letter, Random& random);

// Appends letter to a half-width name, followed by ﾞ or ﾟ as mark says.
void AppendWithMark(std::string& name, unsigned char letter, Voicing mark);

// Draws 0..maxLength until the draw is at least minLength. A minLength of 0
// or less gives 0 and a maxLength below minLength gives minLength, both
// without a draw, so the call always ends.
template <typename Random>
int RandomLength(int minLength, int maxLength, Random& random);

// The maximum length of a run: ModelMaxLength, InputMaxLength or
// customMaxLength as options.maxLengthSource names it, capped at 14.
int RunMaxLength(const GenerationOptions& options, const NameModel& model);

// One name in half-width form (letters followed by their marks). It has
// exactly L letters: the fixed length, or RandomLength(2, maxLength) in
// variable mode; L is kept within 2..14.
std::string ComposeHalfWidthName(const NameModel& model, const GenerationOptions& options,
                                 int maxLength, RandomSource& random);

// Judges the first letter of a name whose start is steered: the letter
// with the mark it took, in half-width form ("ｶ", "ｶﾞ").
class FirstLetterGate {
public:
    enum class Verdict { Take, DrawAgain, GiveUp };
    virtual ~FirstLetterGate() = default;
    virtual Verdict Judge(std::string_view halfWidthLetter) = 0;
};

// ComposeHalfWidthName whose first letter (its pick and its mark decision)
// is drawn again until gate takes it; nothing when gate gives up. The
// length is drawn once, before, and nothing else depends on the first
// letter's draws, so the names have exactly the chances that composing
// whole names and dropping those with another first letter gives them.
std::optional<std::string> ComposeHalfWidthName(const NameModel& model,
                                                const GenerationOptions& options, int maxLength,
                                                RandomSource& random, FirstLetterGate& gate);

// A half-width name as full-width katakana (Shift-JIS): each letter with
// its mark one character (ｶﾞ → ガ, ｳﾞ → ヴ).
std::string ToFullWidthName(std::string_view halfWidthName);

class PickTables;

// ComposeHalfWidthName (with gate when given) written straight into name as
// full-width katakana (Shift-JIS), as GenerateName converts it; name's
// storage is reused. tables, when given, are those of model
// (LetterPickers.h): the same names, faster. False, with name empty, when
// gate gives up.
bool ComposeFullWidthName(std::string& name, const NameModel& model,
                          const GenerationOptions& options, int maxLength, RandomSource& random,
                          FirstLetterGate* gate, const PickTables* tables = nullptr);

// ComposeHalfWidthName converted to full-width katakana (Shift-JIS): L
// two-byte characters, a letter and its mark becoming one (ｶﾞ → ガ, ｳﾞ → ヴ).
// Always the standard style, whatever options.composeStyle says.
std::string GenerateName(const NameModel& model, const GenerationOptions& options, int maxLength,
                         RandomSource& random);

// A name in the style options.composeStyle names: the standard one above,
// or the natural one (NaturalComposer.h), which also reads natural.
std::string GenerateName(const NameModel& model, const NaturalCounts& natural,
                         const GenerationOptions& options, int maxLength, RandomSource& random);

inline constexpr int VoicedWinsUpTo = 50;

template <typename Random>
Voicing DecideVoicing(const NameModel& model, unsigned char letter, Random& random) {
    const bool semiVoiced =
        SemiVoiceableSet.Contains(letter) && DrawPercent(random, model.SemiVoicedRate);
    const bool voiced = VoiceableSet.Contains(letter) && DrawPercent(random, model.VoicedRate);
    if (voiced && semiVoiced) {
        return random.Next(100) <= VoicedWinsUpTo ? Voicing::Voiced : Voicing::SemiVoiced;
    }
    if (voiced) return Voicing::Voiced;
    if (semiVoiced) return Voicing::SemiVoiced;
    return Voicing::None;
}

// DecideVoicing from the real generator: the same draws, read from its
// buffered percents and chosen among without a branch on any of them.
inline Voicing DecideVoicing(const NameModel& model, unsigned char letter, MersenneRandom& random) {
    constexpr std::size_t MostDraws = 3;
    const std::span<const std::uint8_t> pending = random.PendingPercents();
    if (pending.size() < MostDraws) {
        return DecideVoicing(model, letter, static_cast<RandomSource&>(random));
    }
    const bool semiVoiceable = SemiVoiceableSet.Contains(letter);
    const bool voiceable = VoiceableSet.Contains(letter);
    const bool semiVoiced = semiVoiceable & (pending[0] < model.SemiVoicedRate);
    const bool voiced = voiceable & (pending[semiVoiceable ? 1 : 0] < model.VoicedRate);
    const bool both = semiVoiced & voiced;
    const std::size_t drawn = std::size_t{semiVoiceable} + std::size_t{voiceable};
    const bool voicedWins = pending[drawn] <= VoicedWinsUpTo;
    random.Use(drawn + std::size_t{both});
    if (voiced & (!both | voicedWins)) return Voicing::Voiced;
    return semiVoiced ? Voicing::SemiVoiced : Voicing::None;
}

template <typename Random>
int RandomLength(int minLength, int maxLength, Random& random) {
    if (minLength <= 0) return 0;
    if (maxLength < minLength) return minLength;
    for (;;) {
        const int length = random.Next(maxLength + 1);
        if (length >= minLength) return length;
    }
}

}  // namespace kanaforge
