// The arguments of one subcommand: its options, --help and --version, and the
// input files. Arguments are the bytes the shell gave; nothing is decoded.
//
// An option is "--name", "--name VALUE" or "--name=VALUE"; an option that
// takes a value takes the next argument whatever it looks like. "--" ends the
// options: every argument after it is an input file, so that a file name may
// begin with '-'. A lone "-" is an input file (standard input).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanaforge::cli {

// A command line the program cannot follow; what() says what is wrong in
// one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string_view name;  // without the leading "--"
    bool takesValue = false;
};

struct ParsedArguments {
    bool help = false;
    bool version = false;
    // The options given, by name without "--", in command-line order; a flag
    // has an empty value.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> files;

    bool Has(std::string_view name) const;
    // The value given last for the option, or nothing when it was not given.
    std::optional<std::string> Value(std::string_view name) const;
    // Every value given for the option, in command-line order.
    std::vector<std::string> Values(std::string_view name) const;
};

// Splits args by the command's options; -h, --help and --version are known to
// every command. Throws UsageError for an unknown option, a missing value, or
// a value given to an option that takes none.
ParsedArguments ParseArguments(std::span<const std::string> args,
                               std::span<const OptionSpec> options);

// The value of a whole number written in decimal digits only (no sign, no
// space), or nothing when text is not such a number or is above max.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t max);

}  // namespace kanaforge::cli
