// Reading input files into the corpus word list, as the desktop program's
// Open (first file) and Add (each further file) do.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "text/WordList.h"

namespace kanaforge::cli {

// The file name that stands for standard input.
inline constexpr const char* StandardInputName = "-";

// Scans every file into corpusWords; "-" reads standard input. Throws
// UsageError when files is empty or names standard input twice. Returns
// ExitOk; or ExitUsage after a message naming the file on err when a file
// cannot be read; or ExitNoWords after a message on err when the files gave
// no katakana word.
int LoadCorpus(const std::vector<std::string>& files, WordList& corpusWords, std::ostream& err);

}  // namespace kanaforge::cli
