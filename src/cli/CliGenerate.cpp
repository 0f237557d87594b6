// kanaforge-cli generate [--seed N] [--count N] [--fixed L]
//     [--max-source model|input|custom] [--max L] [--sjis] FILE...
// Learns the model from the files as `model` does, then composes names in
// sequence from one generator, one name a line.
#include <array>
#include <cstdint>
#include <limits>

#include "cli/CliCommand.h"
#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "generate/NameComposer.h"
#include "generate/RandomSource.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge::cli {
namespace {

constexpr std::string_view GenerateUsage =
    "Usage: kanaforge-cli generate [--seed N] [--count N] [--fixed L]\n"
    "                              [--max-source model|input|custom] [--max L] [--sjis]\n"
    "                              [--] FILE...\n"
    "Composes katakana names from the model learned from the Shift-JIS text files;\n"
    "a FILE of - reads standard input.\n"
    "  --seed N        seed of the random generator (0..4294967295; default: the clock)\n"
    "  --count N       number of names (0..2147483647; default 20)\n"
    "  --fixed L       every name has L letters (2..14)\n"
    "  --max-source S  maximum length of a variable-length name: model (default),\n"
    "                  input (the longest word read) or custom (--max)\n"
    "  --max L         the custom maximum length (2..14; implies --max-source custom)\n"
    "  --sjis          write the names as Shift-JIS bytes instead of UTF-8\n"
    "  --              end of the options: the arguments after it are files\n"
    "  -h, --help      print this help\n"
    "  --version       print the version\n";

constexpr std::array<OptionSpec, 6> GenerateOptions{{
    {"seed", true},
    {"count", true},
    {"fixed", true},
    {"max-source", true},
    {"max", true},
    {"sjis", false},
}};

constexpr int DefaultCount = 20;

struct GenerateRequest {
    GenerationOptions options;
    std::uint32_t seed = 0;
    int count = DefaultCount;
    bool rawShiftJis = false;
};

std::string NotAValue(std::string_view what, const std::string& text) {
    return std::string(what) + ", not '" + text + "'";
}

std::uint32_t ParseSeed(const std::string& text) {
    const auto value = ParseWholeNumber(text, std::numeric_limits<std::uint32_t>::max());
    if (!value) throw UsageError(NotAValue("--seed must be a whole number 0..4294967295", text));
    return static_cast<std::uint32_t>(*value);
}

int ParseCount(const std::string& text) {
    const auto value = ParseWholeNumber(text, std::numeric_limits<int>::max());
    if (!value) throw UsageError(NotAValue("--count must be a whole number 0..2147483647", text));
    return static_cast<int>(*value);
}

int ParseLength(std::string_view option, const std::string& text) {
    const auto value = ParseWholeNumber(text, MaxNameLength);
    if (!value || *value < MinNameLength) {
        throw UsageError(NotAValue(std::string(option) + " must be a length 2..14", text));
    }
    return static_cast<int>(*value);
}

MaxLengthSource ParseMaxSource(const std::string& text) {
    if (text == "model") return MaxLengthSource::Model;
    if (text == "input") return MaxLengthSource::Input;
    if (text == "custom") return MaxLengthSource::Custom;
    throw UsageError(NotAValue("--max-source must be model, input or custom", text));
}

GenerateRequest ReadRequest(const ParsedArguments& arguments) {
    GenerateRequest request;
    const auto seed = arguments.Value("seed");
    request.seed = seed ? ParseSeed(*seed) : ClockSeed();
    if (const auto count = arguments.Value("count")) request.count = ParseCount(*count);
    GenerationOptions& options = request.options;
    if (const auto fixed = arguments.Value("fixed")) {
        options.lengthMode = LengthMode::Fixed;
        options.fixedLength = ParseLength("--fixed", *fixed);
    }
    const auto max = arguments.Value("max");
    if (max) {
        options.maxLengthSource = MaxLengthSource::Custom;
        options.customMaxLength = ParseLength("--max", *max);
    }
    if (const auto maxSource = arguments.Value("max-source")) {
        const MaxLengthSource source = ParseMaxSource(*maxSource);
        if (max && source != MaxLengthSource::Custom) {
            throw UsageError("--max goes with --max-source custom only");
        }
        options.maxLengthSource = source;
    }
    request.rawShiftJis = arguments.Has("sjis");
    return request;
}

int RunGenerate(const ParsedArguments& arguments, std::ostream& out, std::ostream& err) {
    const GenerateRequest request = ReadRequest(arguments);
    WordList corpusWords;
    if (const int status = LoadCorpus(arguments.files, corpusWords, err); status != ExitOk) {
        return status;
    }
    NameModel model;
    AnalyzeCorpus(model, corpusWords);
    const int maxLength = RunMaxLength(request.options, model);
    MersenneRandom random(request.seed);
    for (int i = 0; i < request.count; ++i) {
        const std::string name = GenerateName(model, request.options, maxLength, random);
        if (!WriteLine(out, name, request.rawShiftJis)) return ExitUsage;
    }
    return ExitOk;
}

}  // namespace

const Command GenerateCommand{
    "generate",
    "generate [--seed N] [--count N] [--fixed L] [--max-source model|input|custom] [--max L] "
    "[--sjis] FILE...  compose names",
    GenerateUsage, GenerateOptions, RunGenerate};

}  // namespace kanaforge::cli
