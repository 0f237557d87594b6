// kanaforge-cli generate [--seed N] [--count N] [--fixed L]
//     [--max-source model|input|custom] [--max L] [--style standard|natural]
//     [--sjis] [conditions]
//     [--romaji [--long-vowels STYLE]] FILE... | --model FILE.kfa
// Learns the model from the files as `model` does, or reads it from an
// analysis file, then composes names in sequence from one generator, one
// name a line; with conditions, until --count names met them or the attempts
// are spent (CliConditions.h).
#include <array>
#include <cstdint>
#include <limits>

#include "cli/CliAnalysis.h"
#include "cli/CliCommand.h"
#include "cli/CliConditions.h"
#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "generate/NameComposer.h"
#include "generate/RandomSource.h"

namespace kanaforge::cli {
namespace {

// RunCommand prints this text as it stands for --help. The ranges and defaults in it are typed by
// hand, so a change to DefaultCount, to the length limits or to the words the Parse functions
// accept has to be repeated here.
constexpr std::string_view GenerateUsage =
    "Usage: kanaforge-cli generate [--seed N] [--count N] [--fixed L]\n"
    "                              [--max-source model|input|custom] [--max L]\n"
    "                              [--style standard|natural] [--sjis]\n"
    "                              [conditions] [--romaji [--long-vowels S]]\n"
    "                              [--encoding E] [--] FILE... | --model FILE.kfa\n"
    "Composes katakana names from the model learned from the Japanese text files;\n"
    "a FILE of - reads standard input.\n"
    "  --seed N        seed of the random generator (0..4294967295; default: the clock)\n"
    "  --count N       number of names (0..2147483647; default 20)\n"
    "  --fixed L       every name has L letters (2..14)\n"
    "  --max-source S  maximum length of a variable-length name: model (default),\n"
    "                  input (the longest word read) or custom (--max)\n"
    "  --max L         the custom maximum length (2..14; implies --max-source custom)\n"
    "  --style S       how the names are composed: standard (default) or natural\n"
    "                  (closer to the words read: marks by their neighbours,\n"
    "                  lengths as the words' own)\n"
    "  --sjis          write the names as Shift-JIS bytes instead of UTF-8\n"
    "  --encoding E    encoding of the files: auto (the default: detected per\n"
    "                  file), shift-jis, utf-8, utf-16le, utf-16be, euc-jp or\n"
    "                  iso-2022-jp\n"
    "  --model F       compose from the model of the analysis file F instead of\n"
    "                  learning one from text files\n"
    "  --romaji        write each name, a tab and its Hepburn reading\n"
    "  --long-vowels S long vowels in the reading: macron (default), ou (ou for a\n"
    "                  long o, the other vowels doubled) or double\n"
    "  --              end of the options: the arguments after it are files\n"
    "  -h, --help      print this help\n"
    "  --version       print the version\n"
    "Conditions (WORD: katakana, hiragana or half-width katakana; the names are\n"
    "composed until --count of them meet every condition, or 1000 attempts a name\n"
    "are spent):\n"
    "  --novel             leave out the words of the files themselves\n"
    "  --unique            no name twice\n"
    "  --starts-with WORD  names begin with WORD (repeatable: with one of them)\n"
    "  --ends-with WORD    names end with WORD (repeatable: with one of them)\n"
    "  --contains WORD     names hold WORD (repeatable: every one of them)\n"
    "  --excludes WORD     names do not hold WORD (repeatable: none of them)\n"
    "  --ng-file FILE      names hold none of the words of FILE (UTF-8, one a line;\n"
    "                      repeatable)\n"
    "  --no-ng             leave out every --ng-file\n";

// The flag beside each name says whether the option takes a value: --seed does, --sjis does not.
// --help and --version have no entry because they arrive as the help and version members of
// ParsedArguments, which RunCommand answers before RunGenerate is called. The array size is
// written out, so it has to grow with each new entry.
constexpr std::array<OptionSpec, 19> GenerateOptions{{
    {"seed", true},      {"count", true},    {"fixed", true},       {"max-source", true},
    {"max", true},       {"style", true},    {"sjis", false},       ModelFileOption,
    EncodingOption,      {"novel", false},   {"unique", false},     {"starts-with", true},
    {"ends-with", true}, {"contains", true}, {"excludes", true},    {"ng-file", true},
    {"no-ng", false},    {"romaji", false},  {"long-vowels", true},
}};

constexpr int DefaultCount = 20;

// Everything the command line asks for, filled by ReadRequest before an NG file or an input file
// is opened. The romaji settings sit inside conditions, since ReadConditionRequest reads them
// together with the name conditions.
struct GenerateRequest {
    GenerationOptions options;
    std::uint32_t seed = 0;
    int count = DefaultCount;
    bool rawShiftJis = false;
    ConditionRequest conditions;
};

// Builds the end that the option errors share: "--style must be standard or natural" with the text
// x becomes "--style must be standard or natural, not 'x'".
std::string NotAValue(std::string_view what, const std::string& text) {
    return std::string(what) + ", not '" + text + "'";
}

// The narrowing cast relies on ParseWholeNumber refusing what lies above the limit it is given,
// here the largest 32-bit value.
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

// Serves both --fixed and --max, with option naming the one to blame in the message.
// ParseWholeNumber is given the upper limit only, so the lower one is tested here: 1 is a whole
// number but still ends in the "2..14" error.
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

ComposeStyle ParseStyle(const std::string& text) {
    if (text == "standard") return ComposeStyle::Standard;
    if (text == "natural") return ComposeStyle::Natural;
    throw UsageError(NotAValue("--style must be standard or natural", text));
}

// Turns the parsed options into a request and throws UsageError at the first value that does not
// fit, which RunCommand reports. An option that was not given leaves the default of its field
// untouched.
GenerateRequest ReadRequest(const ParsedArguments& arguments) {
    GenerateRequest request;
    const auto seed = arguments.Value("seed");
    // The clock is asked only when --seed is missing, so a given seed, 0 included, is used exactly
    // as written.
    request.seed = seed ? ParseSeed(*seed) : ClockSeed();
    if (const auto count = arguments.Value("count")) request.count = ParseCount(*count);
    GenerationOptions& options = request.options;
    if (const auto fixed = arguments.Value("fixed")) {
        options.lengthMode = LengthMode::Fixed;
        options.fixedLength = ParseLength("--fixed", *fixed);
    }
    const auto max = arguments.Value("max");
    // --max by itself already selects the custom source, and it is read before --max-source so
    // that the two can be compared below. For example, --max 8 gives Custom with a limit of 8, and
    // adding --max-source custom changes nothing, but --max 8 --max-source input is refused.
    // --max-source custom without --max is accepted and keeps the default of customMaxLength.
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
    if (const auto style = arguments.Value("style")) options.composeStyle = ParseStyle(*style);
    request.rawShiftJis = arguments.Has("sjis");
    // Needs rawShiftJis already set, because the check of --romaji against --sjis depends on it.
    request.conditions = ReadConditionRequest(arguments, request.rawShiftJis);
    return request;
}

// The name, and with --romaji a tab and its reading (ASCII under --sjis).
bool WriteName(LineBuffer& lines, const std::string& name, const GenerateRequest& request) {
    // The name is held as Shift-JIS, and AppendText brings it into the form of the output.
    lines.AppendText(name);
    if (request.conditions.romaji) {
        lines.AppendBytes("\t");
        // The reading is not Shift-JIS text, so it skips the conversion that the name goes
        // through. AppendText would take the bytes of a macron vowel for Shift-JIS characters and
        // garble them.
        lines.AppendBytes(RomajiOf(name, request.conditions.longVowels));
    }
    return lines.EndLine();
}

// Runs in the order of the checks: options first, then NG files, then the input or analysis file,
// then whether the conditions can be met at all, and only then the composing. Each step that fails
// returns its own status, so a wrong option is reported without waiting for a large input to be
// read.
int RunGenerate(const ParsedArguments& arguments, std::ostream& out, std::ostream& err) {
    GenerateRequest request = ReadRequest(arguments);
    if (const int status = LoadNgFiles(request.conditions, err); status != ExitOk) return status;
    Analysis analysis;
    if (const int status = LoadAnalysis(arguments, analysis, err); status != ExitOk) return status;
    const NameModel& model = analysis.model;
    const WordList& corpusWords = analysis.words;
    const NameConditions& conditions = request.conditions.conditions;
    // This test needs the learned model and so cannot come before LoadAnalysis. It spares the run
    // from spending all its attempts on conditions that no name can meet. It returns the same
    // status as a batch that falls short, and does so even with --count 0.
    if (const auto impossible =
            FindImpossibleCondition(model, analysis.natural, request.options, conditions)) {
        err << "kanaforge-cli generate: " << DescribeImpossible(*impossible) << '\n';
        return ExitFewerNames;
    }
    // One generator serves the whole batch, so each name depends on the draws made before it.
    // Adding, dropping or reordering a draw changes the names that a given seed yields.
    MersenneRandom random(request.seed);
    LineBuffer lines(out, request.rawShiftJis);
    // The callback's result carries the state of the output back to ComposeBatch, so that
    // composing need not go on once out has failed.
    const BatchOutcome outcome = ComposeBatch(
        model, analysis.natural, request.options, conditions, corpusWords, request.count, random,
        [&](const std::string& name) { return WriteName(lines, name, request); });
    // Flush stands first so that it runs however the batch ended; the last lines, or all of a
    // short run, are still in the buffer here. A failed write gets no message at this point, as
    // RunCliToFile words it from the error that FileOutput kept.
    if (!lines.Flush() || outcome.end == BatchEnd::Stopped) return ExitUsage;
    // With --count 20 and only 7 names made, those 7 are already handed to out, the message goes
    // to err and the status is ExitFewerNames.
    if (outcome.made < request.count) {
        err << "kanaforge-cli generate: " << DescribeShortBatch(outcome, request.count) << '\n';
        return ExitFewerNames;
    }
    return ExitOk;
}

}  // namespace

// The values go by position: the name RunCli matches, the line PrintUsage shows, the --help text,
// the option table and the function to run.
const Command GenerateCommand{
    "generate",
    "generate [--seed N] [--count N] [--fixed L] [--max-source model|input|custom] [--max L] "
    "[--style standard|natural] [--sjis] [conditions] [--romaji] FILE...  compose names",
    GenerateUsage, GenerateOptions, RunGenerate};

}  // namespace kanaforge::cli
