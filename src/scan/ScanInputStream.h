// Reading the input from a stream that is already open, such as standard
// input: read once from where it stands to its end, never reopened.
#pragma once

#include <string>

#include "text/WordList.h"

namespace kanaforge {

// Reads fd to its end (or to a 0x1A) with the fast scanner and adds its
// words as ScanInputFile does. fd stays open. Throws FileError with name when
// a read fails; the words found before the failure stay in the lists.
void ScanInputStream(int fd, const std::string& name, WordList& corpusWords, WordList& fileWords);

}  // namespace kanaforge
