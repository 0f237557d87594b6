/*
 * Counts letters in corpus words and in freshly composed names. Words are first brought to
 * half-width form, where a letter is one byte, so lengths and small kana can be counted bytewise
 * against LetterSet. Both length tables are built by CountLength, which lets them grow to the
 * longest length met.
 */
#include "pictures/ModelStatistics.h"

#include <algorithm>
#include <string_view>

#include "generate/NameComposer.h"
#include "generate/RandomSource.h"
#include "model/SubType.h"
#include "text/HenkanJ.h"

namespace kanaforge::pictures {
namespace {

constexpr unsigned char FirstSmallKana = 0xA7;  // ｧ
constexpr unsigned char LastSmallKana = 0xAF;   // ｯ

std::size_t LetterCount(std::string_view halfWidth) {
    return static_cast<std::size_t>(std::count_if(halfWidth.begin(), halfWidth.end(), [](char c) {
        return LetterSet.Contains(static_cast<unsigned char>(c));
    }));
}

void CountLength(std::vector<std::int64_t>& counts, std::size_t length) {
    // Growing fills the skipped lengths with 0: a first word of 4 letters gives five elements, the
    // last of them 1. No words at all leave the table empty.
    if (counts.size() <= length) counts.resize(length + 1);
    ++counts[length];
}

}  // namespace

std::vector<std::int64_t> CorpusLengthCounts(const WordList& words) {
    std::vector<std::int64_t> counts;
    for (const std::string& word : words.Words())
        CountLength(counts, LetterCount(ToHalfWidth(word)));
    return counts;
}

std::vector<std::int64_t> GeneratedLengthCounts(const NameModel& model,
                                                const GenerationOptions& options, int names,
                                                std::uint32_t seed) {
    std::vector<std::int64_t> counts;
    // One generator serves all the names in turn; seeding it inside the loop would compose the
    // same name each time.
    MersenneRandom random(seed);
    const int maxLength = RunMaxLength(options, model);
    for (int n = 0; n < names; ++n) {
        CountLength(counts, LetterCount(ComposeHalfWidthName(model, options, maxLength, random)));
    }
    return counts;
}

std::int32_t SmallKanaPercent(const WordList& words) {
    std::int64_t letters = 0;
    std::int64_t small = 0;
    for (const std::string& word : words.Words()) {
        for (const char c : ToHalfWidth(word)) {
            // Plain char may be signed, and a kana byte would then be negative and fail the range
            // test below.
            const auto b = static_cast<unsigned char>(c);
            if (!LetterSet.Contains(b)) continue;
            ++letters;
            if (b >= FirstSmallKana && b <= LastSmallKana) ++small;
        }
    }
    // The division drops the fraction: 7 small kana among 200 letters give 3, not 3.5.
    return letters == 0 ? 0 : static_cast<std::int32_t>(small * 100 / letters);
}

}  // namespace kanaforge::pictures
