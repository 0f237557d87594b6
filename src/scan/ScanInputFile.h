// Reading an input file: the one call the desktop program and the command
// line make to collect the katakana words of a file.
#pragma once

#include <string>

#include "scan/InputReading.h"
#include "scan/StatusSink.h"
#include "text/WordList.h"

namespace kanaforge {

// Scans the file at path (a local 8-bit path) with the fast scanner, which
// finds the same words as the reference scanner (KatakanaScanner), in
// parallel chunks when the file is a large Shift-JIS file. The encoding is
// detected unless options give it; a file in another encoding gives the
// words of its Shift-JIS form. Words of more than two bytes are added to
// corpusWords and then fileWords, and both lists are sorted; fileWords may
// be corpusWords itself, which then gets each word once. Throws
// InvalidTextError when the file is not text in its encoding (nothing is
// added then), FileError naming the file when it cannot be opened or read
// (the words found before the failure stay in the lists); a read that status
// asks to stop fails with ECANCELED. Reports every block read to status, and
// ends with status.ShowStatus("") whichever way it ends.
InputReport ScanInputFile(const std::string& path, WordList& corpusWords, WordList& fileWords,
                          StatusSink& status, const InputOptions& options = {});

}  // namespace kanaforge
