/*
 * Finds the command that the first argument names and runs it with the arguments after it. RunCli
 * answers a leading --help or --version itself; RunCommand parses the rest against the command's
 * own option table and turns a UsageError, from the parsing or from the command, into a message
 * and ExitUsage. RunCliToFile puts a FileOutput under the stream and looks for a write error after
 * the run, since a command may end while its output is still buffered.
 */
#include <array>
#include <span>
#include <string_view>

#include "cli/CliCommand.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

namespace kanaforge::cli {
namespace {

// PrintUsage lists the commands in this order and RunCli searches the same array, so a new command
// needs an entry here, and its name in the "no command given" message.
constexpr std::array<const Command*, 3> Commands{&WordsCommand, &ModelCommand, &GenerateCommand};

void PrintUsage(std::ostream& out) {
    out << "Usage: kanaforge-cli COMMAND [OPTIONS] [--] FILE...\n\nCommands:\n";
    for (const Command* command : Commands) out << "  " << command->synopsis << '\n';
    out << "\nA FILE of - reads standard input. After -- every argument is a FILE, also one\n"
           "that begins with -. --model FILE.kfa takes the place of the FILEs: the words\n"
           "and the model of an analysis file.\n"
           "kanaforge-cli COMMAND --help shows the options of one command.\n"
           "  --version  print the version\n  --help     print this help\n";
}

void PrintVersion(std::ostream& out) { out << "kanaforge-cli " << KANAFORGE_VERSION << '\n'; }

// One line saying what is wrong, and where to look.
int ReportUsageError(std::string_view command, std::string_view message, std::ostream& err) {
    const std::string program =
        command.empty() ? "kanaforge-cli" : "kanaforge-cli " + std::string(command);
    err << program << ": " << message << "\nTry '" << program << " --help'.\n";
    return ExitUsage;
}

int Finish(std::ostream& out) { return out.good() ? ExitOk : ExitUsage; }

int RunCommand(const Command& command, std::span<const std::string> args, std::ostream& out,
               std::ostream& err) {
    // Help and version are answered before the command runs, so they need no input file; help wins
    // when both are given.
    try {
        const ParsedArguments arguments = ParseArguments(args, command.options);
        if (arguments.help) {
            out << command.usage;
            return Finish(out);
        }
        if (arguments.version) {
            PrintVersion(out);
            return Finish(out);
        }
        return command.run(arguments, out, err);
    } catch (const UsageError& error) {
        return ReportUsageError(command.name, error.what(), err);
    }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return ReportUsageError("", "no command given (words, model or generate)", err);
    }
    const std::string& first = args.front();
    if (first == "--help" || first == "-h") {
        PrintUsage(out);
        return Finish(out);
    }
    if (first == "--version" || first == "-v") {
        PrintVersion(out);
        return Finish(out);
    }
    for (const Command* command : Commands) {
        if (first == command->name) {
            return RunCommand(*command, std::span(args).subspan(1), out, err);
        }
    }
    // A lone "-" is one character long and so counts as an unknown command, while "-x" is called
    // an unknown option.
    const bool option = first.size() > 1 && first.front() == '-';
    return ReportUsageError("", (option ? "unknown option '" : "unknown command '") + first + "'",
                            err);
}

int RunCliToFile(const std::vector<std::string>& args, int outFd, std::ostream& err) {
    // Declared before the stream that points to it, so that it is destroyed after it.
    FileOutput file(outFd);
    std::ostream out(&file);
    int status = RunCli(args, out, err);
    // Up to 64 KiB may still wait in FileOutput. Without this flush, a failure to write them would
    // surface only in the destructor, after the status was returned.
    out.flush();
    if (const std::error_code failure = file.Failure()) {
        // A reader that closes the pipe early, as head does, gets a status of its own and no
        // message.
        if (failure == std::errc::broken_pipe) return ExitOutputClosed;
        err << "kanaforge-cli: cannot write output: " << failure.message() << '\n';
        status = ExitUsage;
    }
    return status;
}

}  // namespace kanaforge::cli
