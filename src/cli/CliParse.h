// The argument handling that every subcommand shares: -h/--help, option
// errors and the required input files.
#pragma once

#include <QCommandLineParser>
#include <optional>
#include <ostream>
#include <string_view>

namespace kanaforge::cli {

// Parses args with the command's options (already added to parser) plus
// -h/--help. Returns an exit code when the command is done already: ExitOk
// after printing the help, ExitUsage after reporting a bad option or a
// missing input file. Returns nothing when the command should go on.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, std::string_view command,
                                    const QStringList& args, std::string_view usage,
                                    std::ostream& out, std::ostream& err);

// Reports a usage error of the command and returns ExitUsage.
int ReportUsageError(std::string_view command, std::string_view message,
                     std::string_view usage, std::ostream& err);

}  // namespace kanaforge::cli
