/*
 * Sorts a command's arguments into help and version flags, option pairs and file names in one pass
 * from left to right, checking each option against the specs the command hands in. The pairs stay
 * in a list in the order given, which lets Value search from the back for the last one while
 * Values collects the repeats. Values remain text; a caller that wants a number passes the text to
 * ParseWholeNumber.
 */
#include "cli/CliArguments.h"

#include <algorithm>
#include <charconv>

namespace kanaforge::cli {
namespace {

// The result points into the caller's array and is good only as long as that array lives.
const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
    const auto found =
        std::find_if(options.begin(), options.end(),
                     [name](const OptionSpec& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

// The size test comes first because front() needs a non-empty view; it also makes an empty
// argument count as a file.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

bool ParsedArguments::Has(std::string_view name) const { return Value(name).has_value(); }

std::optional<std::string> ParsedArguments::Value(std::string_view name) const {
    // Searching backwards lets a later option override an earlier one: after --seed 1 --seed 2 the
    // value is 2.
    for (auto option = options.rbegin(); option != options.rend(); ++option) {
        if (option->first == name) return option->second;
    }
    return std::nullopt;
}

std::vector<std::string> ParsedArguments::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [given, value] : options) {
        if (given == name) values.push_back(value);
    }
    return values;
}

ParsedArguments ParseArguments(std::span<const std::string> args,
                               std::span<const OptionSpec> options) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !IsOption(arg)) {
            parsed.files.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            parsed.help = true;
        } else if (arg == "--version") {
            parsed.version = true;
        } else {
            const std::size_t equals = arg.find('=');
            // Without an equals sign the position is npos and substr takes the whole argument.
            // Only the first sign splits, so --model=a=b gives the value a=b.
            const std::string_view name = arg.substr(0, equals);
            // Names are looked up only behind two dashes, so -model is reported as unknown even
            // when model is an option.
            const OptionSpec* option =
                name.starts_with("--") ? FindOption(options, name.substr(2)) : nullptr;
            if (option == nullptr) throw UsageError("unknown option " + Quoted(name));
            std::string value;
            if (equals != std::string_view::npos) {
                if (!option->takesValue) throw UsageError(Quoted(name) + " takes no value");
                value = arg.substr(equals + 1);
            } else if (option->takesValue) {
                if (i + 1 == args.size()) throw UsageError(Quoted(name) + " needs a value");
                // Moving i on keeps the loop from reading the value again as an option or a file.
                value = args[++i];
            }
            parsed.options.emplace_back(option->name, std::move(value));
        }
    }
    return parsed;
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t max) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for 64 bits, such as 18446744073709551616, comes back as an error from
    // from_chars and gives nothing, not a wrapped value. A value equal to max is accepted.
    if (error != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace kanaforge::cli
