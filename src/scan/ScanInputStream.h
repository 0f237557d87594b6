// Reading the input from a stream that is already open, such as standard
// input: read once from where it stands to its end, never reopened.
#pragma once

#include <string>

#include "scan/InputReading.h"
#include "text/WordList.h"

namespace kanaforge {

// Reads fd to its end (or, in Shift-JIS, to a 0x1A) and adds its words as
// ScanInputFile does, detecting the encoding unless options give it. fd
// stays open. Throws InvalidTextError or FileError with name as
// ScanInputFile does; the words found before a read failure stay in the
// lists.
InputReport ScanInputStream(int fd, const std::string& name, WordList& corpusWords,
                            WordList& fileWords, const InputOptions& options = {});

}  // namespace kanaforge
