// Fuzzes the analysis and the generation over arbitrary word lists: every
// field of the learned model lies in its range, and every generated name
// ends, is full-width katakana and has exactly its length in characters.
//
// Input: six option bytes (length mode, maximum-length source, fixed length,
// custom maximum, seed, word form), then the words, separated by LF. With
// the word form's low bit set each byte of a word is first mapped onto the
// half-width katakana block and converted to full width, as scanned words
// are; otherwise the words are taken as raw bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "generate/GenerationOptions.h"
#include "generate/NameComposer.h"
#include "generate/RandomSource.h"
#include "model/CorpusAnalysis.h"
#include "model/NameModel.h"
#include "model/SubType.h"
#include "text/HenkanJ.h"
#include "text/ShiftJis.h"
#include "text/WordList.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
}

template <typename Row>
void CheckRange(const Row& row, std::int32_t low, std::int32_t high) {
    for (const std::int32_t v : row) Check(v >= low && v <= high);
}

template <typename Row>
void CheckPermutation(const Row& order) {
    std::array<bool, AlphabetSize> seen{};
    for (const std::int32_t index : order) {
        Check(index >= 0 && index < AlphabetSize && !seen[index]);
        seen[index] = true;
    }
}

void CheckModel(const NameModel& model, std::size_t words) {
    Check(model.WordCount == static_cast<std::int32_t>(words));
    Check(model.LetterCount >= 0 && model.InputMaxLength >= 0);
    Check(model.LongMarkRate >= 0 && model.LongMarkRate <= 100);
    Check(model.VoicedRate >= 0 && model.SemiVoicedRate >= 0);
    const std::int32_t mean = model.LetterCount / model.WordCount;
    Check(model.ModelMaxLength >= mean && model.ModelMaxLength <= model.InputMaxLength);
    for (const auto& row : model.FollowMatrix) CheckRange(row, 0, 400);
    for (const auto& row : model.ClassMatrix) CheckRange(row, 0, 100);
    CheckRange(model.LetterRate, 0, 100);
    // Letters 0..5 carry a class weight on top of their percentage.
    for (int i = 0; i < AlphabetSize; ++i) {
        const std::int32_t high = i < 6 ? INT32_MAX : 100;
        Check(model.FirstLetterRate[i] >= 0 && model.FirstLetterRate[i] <= high);
        Check(model.LastLetterRate[i] >= 0 && model.LastLetterRate[i] <= high);
        Check(model.LetterClass[i] == LetterClassDigits[i] - '0');
    }
    for (const auto& order : model.FollowOrder) CheckPermutation(order);
    CheckPermutation(model.FirstOrder);
}

std::string MappedWord(std::string_view raw) {
    std::string halfWidth;
    for (const char c : raw)
        halfWidth += static_cast<char>(0xA6 + static_cast<unsigned char>(c) % 58);
    return ToFullWidthKatakana(halfWidth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    GenerationOptions options;
    options.lengthMode = data[0] & 1 ? LengthMode::Fixed : LengthMode::Variable;
    options.maxLengthSource = static_cast<MaxLengthSource>(data[1] % 3);
    options.fixedLength = MinNameLength + data[2] % (MaxNameLength - MinNameLength + 1);
    options.customMaxLength = MinNameLength + data[3] % (MaxNameLength - MinNameLength + 1);
    const std::uint32_t seed = data[4];
    const bool mapped = (data[5] & 1) != 0;

    WordList corpus;
    const std::string_view text(reinterpret_cast<const char*>(data + 6), size - 6);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        if (!raw.empty()) corpus.Add(mapped ? MappedWord(raw) : std::string(raw));
        start = end + 1;
    }
    if (corpus.Empty()) return 0;  // the analysis runs only after words were found
    corpus.Sort();

    // The natural style's counts are learned in the same walk, which leaves
    // the model as the plain analysis makes it.
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, corpus);
    CheckModel(model, corpus.Size());

    MersenneRandom random(seed);
    const int maxLength = RunMaxLength(options, model);
    Check(maxLength <= MaxNameLength);
    // A few names an input, in both styles: each letter may take a picker's
    // full scan of 101 passes, which the sanitizers make slow.
    for (int n = 0; n < 4; ++n) {
        options.composeStyle = n % 2 == 0 ? ComposeStyle::Standard : ComposeStyle::Natural;
        const std::string name = GenerateName(model, natural, options, maxLength, random);
        Check(name.size() % 2 == 0 && IsFullWidthKanaText(name));
        const auto letters = static_cast<int>(name.size() / 2);
        if (options.lengthMode == LengthMode::Fixed) {
            Check(letters == options.fixedLength);
        } else {
            Check(letters >= MinNameLength && letters <= std::max(MinNameLength, maxLength));
        }
    }
    return 0;
}
