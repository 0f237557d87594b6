// kanaforge-cli generate [--seed N] [--count N] [--fixed L]
//     [--max-source model|input|custom] [--max L] [--style standard|natural]
//     [--sjis] FILE...
// Learns the model from the files as `model` does, then composes names in
// sequence from one generator, one name a line.
#include <QCommandLineParser>
#include <chrono>

#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
#include "cli/CliParse.h"
#include "cli/Commands.h"
#include "generate/NameComposer.h"
#include "model/CorpusAnalysis.h"

namespace kanaforge::cli {
namespace {

constexpr const char* GenerateUsage =
    "Usage: kanaforge-cli generate [--seed N] [--count N] [--fixed L]\n"
    "                              [--max-source model|input|custom] [--max L]\n"
    "                              [--style standard|natural] [--sjis] FILE...\n"
    "Composes katakana names from the model learned from the Shift-JIS text files.\n"
    "  --seed N        seed of the random generator (0..4294967295; default: the clock)\n"
    "  --count N       number of names (default 20)\n"
    "  --fixed L       every name has L letters (2..14)\n"
    "  --max-source S  maximum length of a variable-length name: model (default),\n"
    "                  input (the longest word read) or custom (--max)\n"
    "  --max L         the custom maximum length (2..14; implies --max-source custom)\n"
    "  --style S       how the names are composed: standard (default) or natural\n"
    "  --sjis          write the names as Shift-JIS bytes instead of UTF-8\n"
    "  -h, --help      print this help\n";

constexpr int DefaultCount = 20;

struct GenerateRequest {
    GenerationOptions options;
    std::uint32_t seed = 0;
    int count = DefaultCount;
    bool rawShiftJis = false;
    QStringList files;
};

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption seed{QStringLiteral("seed"), QString(), QStringLiteral("N")};
    QCommandLineOption count{QStringLiteral("count"), QString(), QStringLiteral("N")};
    QCommandLineOption fixed{QStringLiteral("fixed"), QString(), QStringLiteral("L")};
    QCommandLineOption maxSource{QStringLiteral("max-source"), QString(), QStringLiteral("S")};
    QCommandLineOption max{QStringLiteral("max"), QString(), QStringLiteral("L")};
    QCommandLineOption style{QStringLiteral("style"), QString(), QStringLiteral("S")};
    QCommandLineOption sjis{QStringLiteral("sjis")};

    Parser() { parser.addOptions({seed, count, fixed, maxSource, max, style, sjis}); }
};

// Thrown for a bad option value; message says which.
struct UsageError {
    std::string message;
};

std::uint32_t ParseSeed(const QString& text) {
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok) {
        throw UsageError{"--seed must be a whole number 0..4294967295, not '" + text.toStdString() +
                         "'"};
    }
    return value;
}

int ParseCount(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0) {
        throw UsageError{"--count must be a whole number 0 or more, not '" + text.toStdString() +
                         "'"};
    }
    return value;
}

int ParseLength(const char* option, const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < MinNameLength || value > MaxNameLength) {
        throw UsageError{std::string(option) + " must be a length 2..14, not '" +
                         text.toStdString() + "'"};
    }
    return value;
}

MaxLengthSource ParseMaxSource(const QString& text) {
    if (text == QLatin1String("model")) return MaxLengthSource::Model;
    if (text == QLatin1String("input")) return MaxLengthSource::Input;
    if (text == QLatin1String("custom")) return MaxLengthSource::Custom;
    throw UsageError{"--max-source must be model, input or custom, not '" + text.toStdString() +
                     "'"};
}

ComposeStyle ParseStyle(const QString& text) {
    if (text == QLatin1String("standard")) return ComposeStyle::Standard;
    if (text == QLatin1String("natural")) return ComposeStyle::Natural;
    throw UsageError{"--style must be standard or natural, not '" + text.toStdString() + "'"};
}

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

GenerateRequest ReadRequest(const Parser& p) {
    GenerateRequest request;
    request.seed = p.parser.isSet(p.seed) ? ParseSeed(p.parser.value(p.seed)) : ClockSeed();
    if (p.parser.isSet(p.count)) request.count = ParseCount(p.parser.value(p.count));
    GenerationOptions& options = request.options;
    if (p.parser.isSet(p.fixed)) {
        options.lengthMode = LengthMode::Fixed;
        options.fixedLength = ParseLength("--fixed", p.parser.value(p.fixed));
    }
    if (p.parser.isSet(p.max)) {
        options.maxLengthSource = MaxLengthSource::Custom;
        options.customMaxLength = ParseLength("--max", p.parser.value(p.max));
    }
    if (p.parser.isSet(p.maxSource)) {
        const MaxLengthSource source = ParseMaxSource(p.parser.value(p.maxSource));
        if (p.parser.isSet(p.max) && source != MaxLengthSource::Custom) {
            throw UsageError{"--max goes with --max-source custom only"};
        }
        options.maxLengthSource = source;
    }
    if (p.parser.isSet(p.style)) options.composeStyle = ParseStyle(p.parser.value(p.style));
    request.rawShiftJis = p.parser.isSet(p.sjis);
    request.files = p.parser.positionalArguments();
    return request;
}

}  // namespace

int RunGenerateCommand(const QStringList& args, std::ostream& out, std::ostream& err) {
    Parser p;
    if (const auto done = ParseCommandLine(p.parser, "generate", args, GenerateUsage, out, err)) {
        return *done;
    }
    GenerateRequest request;
    try {
        request = ReadRequest(p);
    } catch (const UsageError& error) {
        return ReportUsageError("generate", error.message, GenerateUsage, err);
    }

    WordList corpusWords;
    if (const int status = LoadCorpus(request.files, corpusWords, err); status != ExitOk) {
        return status;
    }
    NameModel model;
    NaturalCounts natural;
    AnalyzeCorpus(model, natural, corpusWords);
    const int maxLength = RunMaxLength(request.options, model);
    MersenneRandom random(request.seed);
    for (int i = 0; i < request.count; ++i) {
        WriteLine(out, GenerateName(model, natural, request.options, maxLength, random),
                  request.rawShiftJis);
    }
    return ExitOk;
}

}  // namespace kanaforge::cli
