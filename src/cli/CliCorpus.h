// Reading input files into the corpus word list, as the desktop program's
// Open (first file) and Add (each further file) do.
#pragma once

#include <QStringList>
#include <ostream>

#include "text/WordList.h"

namespace kanaforge::cli {

// Scans every file into corpusWords. Returns ExitOk; or ExitUsage after a
// message naming the file on err when a file cannot be read; or ExitNoWords
// after a message on err when the files gave no katakana word.
int LoadCorpus(const QStringList& files, WordList& corpusWords, std::ostream& err);

}  // namespace kanaforge::cli
