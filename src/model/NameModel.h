// The statistics block learned from the corpus and read by the generator.
// Every scalar and array element is a signed 32-bit integer; the fields stand
// in the order in which they are reported (kanaforge-cli model).
#pragma once

#include <array>
#include <cstdint>

#include "model/SubType.h"

namespace kanaforge {

using LetterRow = std::array<std::int32_t, AlphabetSize>;

struct NameModel {
    std::int32_t WordCount = 0;
    std::int32_t LetterCount = 0;
    std::int32_t LongVowelChances = 0;
    std::int32_t VoiceableCount = 0;
    std::int32_t SemiVoiceableCount = 0;
    std::int32_t LongMarkCount = 0;
    std::int32_t VoicedMarkCount = 0;
    std::int32_t SemiVoicedMarkCount = 0;
    std::int32_t LongMarkRate = 0;
    std::int32_t VoicedRate = 0;
    std::int32_t SemiVoicedRate = 0;
    std::int32_t InputMaxLength = 0;
    std::int32_t ModelMaxLength = 0;
    std::array<LetterRow, AlphabetSize> FollowMatrix{};
    std::array<std::array<std::int32_t, ClassCount>, ClassCount> ClassMatrix{};
    LetterRow FirstLetterRate{};
    LetterRow LastLetterRate{};
    LetterRow LetterRate{};
    LetterRow LetterClass{};
    std::array<LetterRow, AlphabetSize> FollowOrder{};
    LetterRow FirstOrder{};

    friend bool operator==(const NameModel&, const NameModel&) = default;
};

// Returns the model to its built-in starting state (counters 0, follow
// weights from CompatibilityRows, classes from LetterClassDigits, orders in
// alphabet order).
void ResetModel(NameModel& model);

}  // namespace kanaforge
