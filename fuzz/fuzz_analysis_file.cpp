// Fuzzes the reading of analysis files: any bytes are either refused with a
// problem, or give an analysis whose model is the one its words give and
// from which generation composes valid names.
//
// Input: the bytes of an analysis file; the first byte also picks the
// generation options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "generate/GenerationOptions.h"
#include "generate/NameComposer.h"
#include "generate/RandomSource.h"
#include "model/AnalysisFile.h"
#include "model/CorpusAnalysis.h"
#include "text/CorpusWordText.h"
#include "text/ShiftJis.h"

namespace {

using namespace kanaforge;

void Check(bool condition) {
    if (!condition) std::abort();
}

GenerationOptions OptionsOf(std::uint8_t choice) {
    GenerationOptions options;
    options.lengthMode = choice & 1 ? LengthMode::Fixed : LengthMode::Variable;
    options.maxLengthSource = static_cast<MaxLengthSource>((choice >> 1) % 3);
    options.fixedLength = MinNameLength + (choice >> 3) % (MaxNameLength - MinNameLength + 1);
    options.customMaxLength = MaxNameLength;
    return options;
}

// The problem the whole document's reading refuses bytes for, or nothing
// when it reads them to an analysis equal to read.
std::optional<AnalysisProblem> DocumentProblem(std::string_view bytes, const Analysis* read) {
    try {
        const Analysis analysis = detail::ParseAnalysisDocument(bytes);
        Check(read != nullptr && analysis.inputFiles == read->inputFiles &&
              analysis.words.Words() == read->words.Words() && analysis.model == read->model &&
              analysis.natural == read->natural);
        return std::nullopt;
    } catch (const AnalysisFileError& error) {
        return error.Problem();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Analysis analysis;
    try {
        analysis = ParseAnalysisText(bytes);
    } catch (const AnalysisFileError& error) {
        Check(!DescribeAnalysisProblem(error.Problem()).empty());
        // The written layout's reading refuses what the whole document's
        // reading refuses, for the same problem.
        Check(DocumentProblem(bytes, nullptr) == error.Problem());
        return 0;
    }
    Check(!DocumentProblem(bytes, &analysis));
    Check(!analysis.words.Empty());
    for (const std::string& word : analysis.words.Words()) Check(IsCorpusWord(word));
    NameModel again;
    AnalyzeCorpus(again, analysis.words);
    Check(again == analysis.model);
    // What was read is written again as it was read.
    Check(ParseAnalysisText(FormatAnalysisText(analysis)).model == analysis.model);

    const GenerationOptions options = OptionsOf(size > 0 ? data[0] : 0);
    MersenneRandom random(static_cast<std::uint32_t>(size));
    const int maxLength = RunMaxLength(options, analysis.model);
    for (int n = 0; n < 4; ++n) {
        const std::string name = GenerateName(analysis.model, options, maxLength, random);
        Check(name.size() % 2 == 0 && IsFullWidthKanaText(name));
        const auto letters = static_cast<int>(name.size() / 2);
        Check(options.lengthMode == LengthMode::Fixed
                  ? letters == options.fixedLength
                  : letters >= MinNameLength && letters <= MaxNameLength);
    }
    return 0;
}
