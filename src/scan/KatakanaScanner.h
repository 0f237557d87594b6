// Reads a Shift-JIS text file and collects its katakana runs, converted to
// full width, into the corpus and file word lists.
#pragma once

#include <string>
#include <string_view>

#include "scan/StatusSink.h"
#include "text/WordList.h"

namespace kanaforge {

// Scans the file at path (a local 8-bit path). Words of more than two bytes
// are added to corpusWords and then fileWords. Throws FileError naming the
// file when it cannot be opened or read; the words found before the failure
// stay in the lists. Ends with status.ShowStatus("") whichever way it ends.
void ScanInputFile(const std::string& path, WordList& corpusWords, WordList& fileWords,
                   StatusSink& status);

}  // namespace kanaforge
