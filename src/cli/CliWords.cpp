// kanaforge-cli words [--sjis] FILE...: the corpus word list of the files,
// one word a line.
#include <QCommandLineParser>

#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
#include "cli/CliParse.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

constexpr const char* WordsUsage =
    "Usage: kanaforge-cli words [--sjis] FILE...\n"
    "Prints the katakana words of the Shift-JIS text files, sorted, one a line.\n"
    "The first FILE is opened and each further one added, as in the desktop program.\n"
    "  --sjis      write the words as Shift-JIS bytes instead of UTF-8\n"
    "  -h, --help  print this help\n";

}  // namespace

int RunWordsCommand(const QStringList& args, std::ostream& out, std::ostream& err) {
    QCommandLineParser parser;
    const QCommandLineOption sjisOption(QStringLiteral("sjis"));
    parser.addOption(sjisOption);
    if (const auto done = ParseCommandLine(parser, "words", args, WordsUsage, out, err)) {
        return *done;
    }

    WordList corpusWords;
    const QStringList files = parser.positionalArguments();
    if (const int status = LoadCorpus(files, corpusWords, err); status != ExitOk) return status;
    const bool raw = parser.isSet(sjisOption);
    for (const std::string& word : corpusWords.Words()) WriteLine(out, word, raw);
    return ExitOk;
}

}  // namespace kanaforge::cli
