/*
 * Settles help, bad options and missing files before a subcommand goes on: help goes to out,
 * errors go through ReportUsageError to err.
 */
#include "cli/CliParse.h"

#include <string>

#include "cli/Commands.h"

namespace kanaforge::cli {

int ReportUsageError(std::string_view command, std::string_view message,
                     std::string_view usage, std::ostream& err) {
    // Nothing is written after usage, so that text must bring its own final newline.
    err << "kanaforge-cli " << command << ": " << message << '\n' << usage;
    return ExitUsage;
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, std::string_view command,
                                    const QStringList& args, std::string_view usage,
                                    std::ostream& out, std::ostream& err) {
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(helpOption);
    const QString programName =
        QStringLiteral("kanaforge-cli ") +
        QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()));
    // parse takes the first entry as the program name; without programName the first real argument
    // would be skipped.
    if (!parser.parse(QStringList{programName} + args)) {
        return ReportUsageError(command, parser.errorText().toStdString(), usage, err);
    }
    // Tested before the file check, so that -h without a file succeeds.
    if (parser.isSet(helpOption)) {
        out << usage;
        return ExitOk;
    }
    if (parser.positionalArguments().isEmpty()) {
        return ReportUsageError(command, "no input file", usage, err);
    }
    return std::nullopt;
}

}  // namespace kanaforge::cli
