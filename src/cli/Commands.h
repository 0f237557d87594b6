// The subcommands of kanaforge-cli. Each takes its arguments (without the
// program and subcommand names) and writes to out and err, so tests can run
// it in-process. Exit codes: 0 success, 1 no katakana word found, 2 usage
// error or unreadable file.
#pragma once

#include <QStringList>
#include <ostream>

namespace kanaforge::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitNoWords = 1;
inline constexpr int ExitUsage = 2;

int RunWordsCommand(const QStringList& args, std::ostream& out, std::ostream& err);
int RunModelCommand(const QStringList& args, std::ostream& out, std::ostream& err);
int RunGenerateCommand(const QStringList& args, std::ostream& out, std::ostream& err);

// Dispatches on the first argument (the subcommand); handles --help and
// --version.
int RunCli(const QStringList& args, std::ostream& out, std::ostream& err);

}  // namespace kanaforge::cli
