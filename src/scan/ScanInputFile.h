// Reading an input file: the one call the desktop program and the command
// line make to collect the katakana words of a file.
#pragma once

#include <string>

#include "scan/StatusSink.h"
#include "text/WordList.h"

namespace kanaforge {

// Scans the file at path (a local 8-bit path) with the fast scanner, which
// finds the same words as the reference scanner (KatakanaScanner), in
// parallel chunks when the file is large. Words of more than two bytes are
// added to corpusWords and then fileWords, and both lists are sorted;
// fileWords may be corpusWords itself, which then gets each word once. Throws
// FileError naming the file when it cannot be opened or read; the words
// found before the failure stay in the lists; a read that status asks to
// stop fails with ECANCELED. Reports every block read to status, and ends
// with status.ShowStatus("") whichever way it ends.
void ScanInputFile(const std::string& path, WordList& corpusWords, WordList& fileWords,
                   StatusSink& status);

}  // namespace kanaforge
