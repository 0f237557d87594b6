// kanaforge-cli words [--sjis] FILE... | --model FILE.kfa: the corpus word
// list of the files or of an analysis file, one word a line.
#include <array>

#include "cli/CliAnalysis.h"
#include "cli/CliCommand.h"
#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

constexpr std::string_view WordsUsage =
    "Usage: kanaforge-cli words [--sjis] [--] FILE...\n"
    "       kanaforge-cli words [--sjis] --model FILE.kfa\n"
    "Prints the katakana words of the Shift-JIS text files, sorted, one a line.\n"
    "The first FILE is opened and each further one added, as in the desktop program;\n"
    "a FILE of - reads standard input.\n"
    "  --sjis      write the words as Shift-JIS bytes instead of UTF-8\n"
    "  --model F   print the words of the analysis file F instead of reading text\n"
    "  --          end of the options: the arguments after it are files\n"
    "  -h, --help  print this help\n"
    "  --version   print the version\n";

constexpr std::array<OptionSpec, 2> WordsOptions{{{"sjis", false}, ModelFileOption}};

int RunWords(const ParsedArguments& arguments, std::ostream& out, std::ostream& err) {
    // Only the words: the text route does not analyse them.
    Analysis analysis;
    const std::optional<std::string> modelFile = ModelFileArgument(arguments);
    const int status = modelFile ? ReadModelFile(*modelFile, analysis, err)
                                 : LoadCorpus(arguments.files, analysis.words, err);
    if (status != ExitOk) return status;
    const bool raw = arguments.Has("sjis");
    for (const std::string& word : analysis.words.Words()) {
        if (!WriteLine(out, word, raw)) return ExitUsage;
    }
    return ExitOk;
}

}  // namespace

const Command WordsCommand{"words", "words [--sjis] FILE...  print the katakana words of the files",
                           WordsUsage, WordsOptions, RunWords};

}  // namespace kanaforge::cli
