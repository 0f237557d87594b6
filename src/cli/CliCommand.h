// What every subcommand of kanaforge-cli is made of. RunCli parses the
// arguments with the command's options, answers --help and --version, and
// reports a UsageError thrown by run in one line.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "cli/CliArguments.h"

namespace kanaforge::cli {

struct Command {
    std::string_view name;
    std::string_view synopsis;  // the line of the program's usage
    std::string_view usage;     // the text of COMMAND --help
    std::span<const OptionSpec> options;
    // Runs the command; throws UsageError for a bad option value or a
    // missing input file, before it writes anything.
    int (*run)(const ParsedArguments& arguments, std::ostream& out, std::ostream& err);
};

extern const Command WordsCommand;
extern const Command ModelCommand;
extern const Command GenerateCommand;

}  // namespace kanaforge::cli
