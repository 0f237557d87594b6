// The corpus and model of a command: learned from the input files, or read
// from the analysis file that --model names instead.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/CliArguments.h"
#include "model/AnalysisFile.h"

namespace kanaforge::cli {

// The option of words, model and generate that names an analysis file.
inline constexpr OptionSpec ModelFileOption{"model", true};

// Reads the analysis file path. Returns ExitOk, or ExitUsage after a message
// naming the file on err when it cannot be read or is not a usable analysis
// file.
int ReadModelFile(const std::string& path, Analysis& analysis, std::ostream& err);

// The analysis file that --model names, or the input files scanned (as
// LoadCorpus) and analysed, with their names as given. Throws UsageError
// when both or neither are given. Returns ExitOk or the status of the
// failure, after its message on err.
int LoadAnalysis(const ParsedArguments& arguments, Analysis& analysis, std::ostream& err);

// The analysis file path from --model, or nothing; throws UsageError when
// input files are given as well.
std::optional<std::string> ModelFileArgument(const ParsedArguments& arguments);

}  // namespace kanaforge::cli
