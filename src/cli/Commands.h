// kanaforge-cli: its entry for a whole command line, and its exit codes.
// The entry writes to the streams it is given, so that tests can run it
// in-process.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kanaforge::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitNoWords = 1;  // the files hold no katakana word
inline constexpr int ExitUsage = 2;    // a usage error, an unreadable file, a failed write
// generate: fewer names than --count met the conditions, or none could.
inline constexpr int ExitFewerNames = 3;
// Returned by RunCliToFile only, when the reader of the output has gone
// away: the status a shell gives a process that SIGPIPE ended.
inline constexpr int ExitOutputClosed = 141;

// Runs the command line args (without the program name): the subcommand
// with its options and files, or --help or --version. Writes the result to
// out and messages to err, and returns the exit code. When out fails, the
// command stops at once and ExitUsage is returned without a message: the
// caller, which knows why the write failed, says so.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// RunCli with the result written to the file descriptor outFd, every write
// checked. A failed write ends the command with the message
// "kanaforge-cli: cannot write output: <reason>" on err and ExitUsage; a
// reader that has gone away (EPIPE) ends it quietly with ExitOutputClosed.
int RunCliToFile(const std::vector<std::string>& args, int outFd, std::ostream& err);

}  // namespace kanaforge::cli
