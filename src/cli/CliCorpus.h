// Reading input files into the corpus word list, as the desktop program's
// Open (first file) and Add (each further file) do.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/CliArguments.h"
#include "scan/InputReading.h"
#include "text/WordList.h"

namespace kanaforge::cli {

// The file name that stands for standard input.
inline constexpr const char* StandardInputName = "-";

// The option of words, model and generate that sets the encoding of the
// input files.
inline constexpr OptionSpec EncodingOption{"encoding", true};

// The reading options that --encoding gives. Throws UsageError for an
// unknown encoding.
InputOptions InputOptionsArgument(const ParsedArguments& arguments);

// Scans every file into corpusWords; "-" reads standard input. Throws
// UsageError when files is empty or names standard input twice. Returns
// ExitOk; or ExitUsage after a message naming the file on err when a file
// cannot be read or is not text in its encoding; or ExitNoWords after a
// message on err when the files gave no katakana word. Invalid sequences
// that ended runs, and a 0x1A that ended a Shift-JIS text, are told on err.
int LoadCorpus(const std::vector<std::string>& files, const InputOptions& options,
               WordList& corpusWords, std::ostream& err);

}  // namespace kanaforge::cli
