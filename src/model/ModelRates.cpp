#include "model/ModelRates.h"

#include <cstdint>

#include "model/Saturating.h"

namespace kanaforge {
namespace {

using detail::MulDiv;

// part × 100 div whole, or the current value when whole is 0.
void SetPercent(std::int32_t& rate, std::int32_t part, std::int32_t whole) {
    if (whole != 0) rate = MulDiv(part, 100, whole);
}

void ScaleToPercent(LetterRow& row, std::int32_t whole) {
    for (std::int32_t& value : row) SetPercent(value, value, whole);
}

// Letters 0..5 (ｦ ｧ ｨ ｩ ｪ ｫ) weighted by a row of the raw class counts:
// first letters by row 4 (vowel o), last letters by row 0 (vowel a).
void WeightSmallLettersByClass(NameModel& model) {
    constexpr int WeightedLetters = 6;
    constexpr int FirstLetterClassRow = 4;
    constexpr int LastLetterClassRow = 0;
    for (int c = 0; c < WeightedLetters; ++c) {
        const std::int32_t cls = model.LetterClass[c];
        if (!IsVowelClass(cls)) continue;  // the built-in classes of 0..5 always are
        const std::int64_t firstWeight = model.ClassMatrix[FirstLetterClassRow][cls];
        const std::int64_t lastWeight = model.ClassMatrix[LastLetterClassRow][cls];
        model.FirstLetterRate[c] = MulDiv(firstWeight + 100, model.FirstLetterRate[c], 100);
        model.LastLetterRate[c] = MulDiv(lastWeight + 100, model.LastLetterRate[c], 100);
    }
}

// Each class row becomes the percent shares of its transitions.
void ShareClassTransitions(NameModel& model) {
    for (auto& row : model.ClassMatrix) {
        std::int64_t sum = 0;
        for (std::int32_t count : row) sum += count;
        if (sum <= 0) continue;
        for (std::int32_t& count : row) count = detail::Saturate(std::int64_t{count} * 100 / sum);
    }
}

// The weight of the pair p→q: its share of the row, raised by q's overall
// frequency and, between two vowel classes, by that class transition's share.
std::int32_t FollowWeight(const NameModel& model, int p, int q, std::int64_t rowSum) {
    std::int32_t v = detail::Saturate(std::int64_t{model.FollowMatrix[p][q]} * 100 / rowSum);
    v = MulDiv(v, std::int64_t{model.LetterRate[q]} + 100, 100);
    const std::int32_t from = model.LetterClass[p];
    const std::int32_t to = model.LetterClass[q];
    if (IsVowelClass(from) && IsVowelClass(to)) {
        v = MulDiv(std::int64_t{model.ClassMatrix[from][to]} + 100, v, 100);
    }
    return v;
}

void WeightFollowers(NameModel& model) {
    for (int p = 0; p < AlphabetSize; ++p) {
        std::int64_t sum = 0;
        for (std::int32_t count : model.FollowMatrix[p]) sum += count;
        if (sum <= 0) continue;
        for (int q = 0; q < AlphabetSize; ++q) {
            if (model.FollowMatrix[p][q] > 0) {
                model.FollowMatrix[p][q] = FollowWeight(model, p, q, sum);
            }
        }
    }
}

}  // namespace

void ComputeRates(NameModel& model) {
    SetPercent(model.LongMarkRate, model.LongMarkCount, model.LongVowelChances);
    SetPercent(model.VoicedRate, model.VoicedMarkCount, model.VoiceableCount);
    SetPercent(model.SemiVoicedRate, model.SemiVoicedMarkCount, model.SemiVoiceableCount);
}

void ComputeModelMaxLength(NameModel& model) {
    if (model.WordCount == 0) return;
    const std::int64_t mean = std::int64_t{model.LetterCount} / model.WordCount;
    model.ModelMaxLength = detail::Saturate(mean + (model.InputMaxLength - mean) / 2);
}

void NormalizeModel(NameModel& model) {
    ScaleToPercent(model.FirstLetterRate, model.WordCount);
    ScaleToPercent(model.LastLetterRate, model.WordCount);
    ScaleToPercent(model.LetterRate, model.LetterCount);
    WeightSmallLettersByClass(model);
    ShareClassTransitions(model);
    WeightFollowers(model);
}

}  // namespace kanaforge
