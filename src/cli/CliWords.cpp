// kanaforge-cli words [--sjis] [--encoding E] FILE... | --model FILE.kfa: the corpus word
// list of the files or of an analysis file, one word a line.
#include <array>
#include <utility>

#include "cli/CliAnalysis.h"
#include "cli/CliCommand.h"
#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "text/WordList.h"

namespace kanaforge::cli {
namespace {

constexpr std::string_view WordsUsage =
    "Usage: kanaforge-cli words [--sjis] [--encoding E] [--] FILE...\n"
    "       kanaforge-cli words [--sjis] --model FILE.kfa\n"
    "Prints the katakana words of the Japanese text files, sorted, one a line.\n"
    "The first FILE is opened and each further one added, as in the desktop program;\n"
    "a FILE of - reads standard input.\n"
    "  --sjis      write the words as Shift-JIS bytes instead of UTF-8\n"
    "  --encoding E  encoding of the files: auto (the default: detected per file),\n"
    "                shift-jis, utf-8, utf-16le, utf-16be, euc-jp or iso-2022-jp\n"
    "  --model F   print the words of the analysis file F instead of reading text\n"
    "  --          end of the options: the arguments after it are files\n"
    "  -h, --help  print this help\n"
    "  --version   print the version\n";

constexpr std::array<OptionSpec, 3> WordsOptions{{
    {"sjis", false},
    ModelFileOption,
    EncodingOption,
}};

// The words of the analysis file, or of the input files. The text route
// keeps no analysis: its counts take over a megabyte of fresh memory, which
// costs a page fault for every page before the scan can begin.
int LoadWords(const ParsedArguments& arguments, WordList& words, std::ostream& err) {
    const std::optional<std::string> modelFile = ModelFileArgument(arguments);
    if (!modelFile) return LoadCorpus(arguments.files, InputOptionsArgument(arguments), words, err);
    Analysis analysis;
    const int status = ReadModelFile(*modelFile, analysis, err);
    words = std::move(analysis.words);
    return status;
}

int RunWords(const ParsedArguments& arguments, std::ostream& out, std::ostream& err) {
    WordList words;
    const int status = LoadWords(arguments, words, err);
    if (status != ExitOk) return status;
    LineBuffer lines(out, arguments.Has("sjis"));
    for (const std::string& word : words.Words()) {
        lines.AppendText(word);
        if (!lines.EndLine()) return ExitUsage;
    }
    return lines.Flush() ? ExitOk : ExitUsage;
}

}  // namespace

const Command WordsCommand{"words", "words [--sjis] FILE...  print the katakana words of the files",
                           WordsUsage, WordsOptions, RunWords};

}  // namespace kanaforge::cli
