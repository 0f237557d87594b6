// kanaforge-cli words [--sjis] FILE...: the corpus word list of the files,
// one word a line.
#include <QCommandLineParser>

#include "cli/CliCorpus.h"
#include "cli/CliOutput.h"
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
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(sjisOption);
    parser.addOption(helpOption);
    if (!parser.parse(QStringList{QStringLiteral("kanaforge-cli words")} + args)) {
        err << "kanaforge-cli words: " << parser.errorText().toStdString() << '\n' << WordsUsage;
        return ExitUsage;
    }
    if (parser.isSet(helpOption)) {
        out << WordsUsage;
        return ExitOk;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        err << "kanaforge-cli words: no input file\n" << WordsUsage;
        return ExitUsage;
    }

    WordList corpusWords;
    if (const int status = LoadCorpus(files, corpusWords, err); status != ExitOk) return status;
    const bool raw = parser.isSet(sjisOption);
    for (const std::string& word : corpusWords.Words()) WriteLine(out, word, raw);
    return ExitOk;
}

}  // namespace kanaforge::cli
