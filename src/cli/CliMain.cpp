#include <array>
#include <string_view>

#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

using CommandFunction = int (*)(const QStringList&, std::ostream&, std::ostream&);

struct Command {
    std::string_view name;
    std::string_view summary;
    CommandFunction run;
};

constexpr std::array<Command, 3> Commands{{
    {"words", "words [--sjis] FILE...  print the katakana words of the files", RunWordsCommand},
    {"model", "model FILE...  print the name model learned from the files as JSON",
     RunModelCommand},
    {"generate",
     "generate [--seed N] [--count N] [--fixed L] [--max-source model|input|custom] [--max L] "
     "[--style standard|natural] [--sjis] FILE...  compose names",
     RunGenerateCommand},
}};

void PrintUsage(std::ostream& out) {
    out << "Usage: kanaforge-cli COMMAND [OPTIONS] FILE...\n\nCommands:\n";
    for (const Command& command : Commands) out << "  " << command.summary << '\n';
    out << "\nkanaforge-cli COMMAND --help shows the options of one command.\n"
           "  --version  print the version\n  --help     print this help\n";
}

}  // namespace

int RunCli(const QStringList& args, std::ostream& out, std::ostream& err) {
    if (args.isEmpty()) {
        PrintUsage(err);
        return ExitUsage;
    }
    const QString first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintUsage(out);
        return ExitOk;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        out << "kanaforge-cli " << KANAFORGE_VERSION << '\n';
        return ExitOk;
    }
    for (const Command& command : Commands) {
        if (first.toStdString() == command.name) return command.run(args.mid(1), out, err);
    }
    err << "kanaforge-cli: unknown command '" << first.toStdString() << "'\n";
    PrintUsage(err);
    return ExitUsage;
}

}  // namespace kanaforge::cli
