// kanaforge-cli words [--sjis] FILE...: the corpus word list of the files,
// one word a line.
#include <array>

#include "cli/CliCommand.h"
#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

constexpr std::string_view WordsUsage =
    "Usage: kanaforge-cli words [--sjis] [--] FILE...\n"
    "Prints the katakana words of the Shift-JIS text files, sorted, one a line.\n"
    "The first FILE is opened and each further one added, as in the desktop program;\n"
    "a FILE of - reads standard input.\n"
    "  --sjis      write the words as Shift-JIS bytes instead of UTF-8\n"
    "  --          end of the options: the arguments after it are files\n"
    "  -h, --help  print this help\n"
    "  --version   print the version\n";

constexpr std::array<OptionSpec, 1> WordsOptions{{{"sjis", false}}};

int RunWords(const ParsedArguments& arguments, std::ostream& out, std::ostream& err) {
    WordList corpusWords;
    if (const int status = LoadCorpus(arguments.files, corpusWords, err); status != ExitOk) {
        return status;
    }
    const bool raw = arguments.Has("sjis");
    for (const std::string& word : corpusWords.Words()) {
        if (!WriteLine(out, word, raw)) return ExitUsage;
    }
    return ExitOk;
}

}  // namespace

const Command WordsCommand{"words", "words [--sjis] FILE...  print the katakana words of the files",
                           WordsUsage, WordsOptions, RunWords};

}  // namespace kanaforge::cli
