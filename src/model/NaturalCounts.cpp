/*
 * Numbers each letter and mark pair once at start-up, and clears the counts indexed by those
 * numbers.
 */
#include "model/NaturalCounts.h"

namespace kanaforge {
namespace {

std::array<std::array<std::uint8_t, MarkKinds>, AlphabetSize> NumberMarkedLetters() {
    std::array<std::array<std::uint8_t, MarkKinds>, AlphabetSize> numbers{};
    // With 56 letters, voiced numbers run 56..74 and semi-voiced 75..79.
    int voiced = AlphabetSize;
    int semiVoiced = AlphabetSize + VoicedLetterCount;
    for (int index = 0; index < AlphabetSize; ++index) {
        const unsigned char letter = LetterAt(index);
        auto& number = numbers[index];
        // Fills all three kinds first, so a mark the letter cannot take yields its plain number.
        number.fill(static_cast<std::uint8_t>(index));
        if (VoiceableSet.Contains(letter)) number[VoicedKind] = static_cast<std::uint8_t>(voiced++);
        if (SemiVoiceableSet.Contains(letter)) {
            number[SemiVoicedKind] = static_cast<std::uint8_t>(semiVoiced++);
        }
    }
    return numbers;
}

}  // namespace

// The letter sets are constant-initialised, so they are ready here.
const std::array<std::array<std::uint8_t, MarkKinds>, AlphabetSize> MarkedLetterNumbers =
    NumberMarkedLetters();

void ResetNaturalCounts(NaturalCounts& counts) {
    counts.WordLengths = {};
    // Also restores the full 57 rows, which NaturalWordCounter indexes without a bounds check.
    counts.PairFollow.assign(AlphabetSize + 1, PairContextRows{});
    counts.Endings = {};
}

}  // namespace kanaforge
