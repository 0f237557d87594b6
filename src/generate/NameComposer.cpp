#include "generate/NameComposer.h"

#include <algorithm>

#include "generate/LetterPickers.h"
#include "generate/NaturalComposer.h"
#include "text/HenkanJ.h"

namespace kanaforge {
namespace {

constexpr int VoicedWinsUpTo = 50;

int NameLength(const GenerationOptions& options, int maxLength, RandomSource& random) {
    if (options.lengthMode == LengthMode::Fixed) {
        return std::clamp(options.fixedLength, MinNameLength, MaxNameLength);
    }
    return RandomLength(MinNameLength, std::min(maxLength, MaxNameLength), random);
}

// Appends the letter and the mark it takes; returns whether it took one.
bool AppendLetter(std::string& name, const NameModel& model, const LetterPick& pick,
                  RandomSource& random) {
    const Voicing voicing = DecideVoicing(model, pick.Letter, random);
    AppendWithMark(name, pick.Letter, voicing);
    return voicing != Voicing::None;
}

}  // namespace

void AppendWithMark(std::string& name, unsigned char letter, Voicing mark) {
    name += static_cast<char>(letter);
    if (mark == Voicing::Voiced) name += static_cast<char>(VoicedMark);
    if (mark == Voicing::SemiVoiced) name += static_cast<char>(SemiVoicedMark);
}

Voicing DecideVoicing(const NameModel& model, unsigned char letter, RandomSource& random) {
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

int RandomLength(int minLength, int maxLength, RandomSource& random) {
    if (minLength <= 0) return 0;
    if (maxLength < minLength) return minLength;
    for (;;) {
        const int length = random.Next(maxLength + 1);
        if (length >= minLength) return length;
    }
}

int RunMaxLength(const GenerationOptions& options, const NameModel& model) {
    int maxLength = options.customMaxLength;
    if (options.maxLengthSource == MaxLengthSource::Model) maxLength = model.ModelMaxLength;
    if (options.maxLengthSource == MaxLengthSource::Input) maxLength = model.InputMaxLength;
    return std::min(maxLength, MaxNameLength);
}

namespace {

// The length, then the first letter as placeFirst places it (false: no
// name), then the middle letters and the last.
template <typename PlaceFirst>
std::optional<std::string> Compose(const NameModel& model, const GenerationOptions& options,
                                   int maxLength, RandomSource& random, PlaceFirst placeFirst) {
    const int length = NameLength(options, maxLength, random);
    std::string name;
    name.reserve(2 * static_cast<std::size_t>(length));

    LetterPick pick;
    bool marked = false;
    if (!placeFirst(name, pick, marked)) return std::nullopt;
    for (int placed = 1; placed < length - 1; ++placed) {
        pick = PickNextLetter(model, pick, marked, random);
        marked = AppendLetter(name, model, pick, random);
    }
    pick = PickLastLetter(model, pick, marked, random);
    AppendLetter(name, model, pick, random);
    return name;
}

}  // namespace

std::string ComposeHalfWidthName(const NameModel& model, const GenerationOptions& options,
                                 int maxLength, RandomSource& random) {
    return *Compose(model, options, maxLength, random,
                    [&](std::string& name, LetterPick& pick, bool& marked) {
                        pick = PickFirstLetter(model, random);
                        marked = AppendLetter(name, model, pick, random);
                        return true;
                    });
}

std::optional<std::string> ComposeHalfWidthName(const NameModel& model,
                                                const GenerationOptions& options, int maxLength,
                                                RandomSource& random, FirstLetterGate& gate) {
    return Compose(model, options, maxLength, random,
                   [&](std::string& name, LetterPick& pick, bool& marked) {
                       for (;;) {
                           name.clear();
                           pick = PickFirstLetter(model, random);
                           marked = AppendLetter(name, model, pick, random);
                           switch (gate.Judge(name)) {
                               case FirstLetterGate::Verdict::Take:
                                   return true;
                               case FirstLetterGate::Verdict::GiveUp:
                                   return false;
                               case FirstLetterGate::Verdict::DrawAgain:
                                   break;
                           }
                       }
                   });
}

std::string ToFullWidthName(std::string_view halfWidthName) {
    return ToFullWidthKatakana(ToFullWidth(halfWidthName));
}

std::string GenerateName(const NameModel& model, const GenerationOptions& options, int maxLength,
                         RandomSource& random) {
    return ToFullWidthName(ComposeHalfWidthName(model, options, maxLength, random));
}

std::string GenerateName(const NameModel& model, const NaturalCounts& natural,
                         const GenerationOptions& options, int maxLength, RandomSource& random) {
    if (options.composeStyle == ComposeStyle::Standard) {
        return GenerateName(model, options, maxLength, random);
    }
    return ToFullWidthName(ComposeNaturalHalfWidthName(model, natural, options, maxLength, random));
}

}  // namespace kanaforge
