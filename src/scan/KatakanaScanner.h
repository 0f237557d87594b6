// Reads a Shift-JIS text file and collects its katakana runs, converted to
// full width, into the corpus and file word lists.
//
// The file is a sequence of lines: a CR ends a line (an LF right after it
// belongs to the line end; any other LF is an ordinary byte) and 0x1A ends
// the file. Within a line, a run is an unbroken sequence of half-width
// katakana bytes (0xA0..0xDF) and two-byte characters passing
// IsFullWidthKana. Each run is converted with ToFullWidthKatakana and stored
// when it comes to more than two bytes.
//
// KatakanaScanner is a streaming state machine: it holds only the current
// run and a pending lead byte, so memory stays bounded by the longest run
// whatever the file or line size. It is the reference scanner: any faster
// scanner must give the same words as ScanBytes.
#pragma once

#include <string>
#include <string_view>

#include "scan/StatusSink.h"
#include "text/WordList.h"

namespace kanaforge {

class KatakanaScanner {
public:
    KatakanaScanner(WordList& corpusWords, WordList& fileWords);

    // Scans the next bytes of the file; blocks may split lines, runs and
    // two-byte characters anywhere. Bytes from a 0x1A on are ignored.
    void Feed(std::string_view bytes);
    // The file ends: scans its last line, with or without a line end.
    void Finish();
    // True once a 0x1A has ended the file.
    bool AtEndOfFile() const { return endOfFile_; }

    // Scans one whole line (without its line end) as a unit; a lead byte at
    // its end is consumed alone.
    void ScanLine(std::string_view line);
    // Ends the current run: converts it, stores it when it is longer than
    // two bytes, and empties it.
    void FlushWord();

private:
    void ScanLineByte(unsigned char b);
    void EndLine();

    WordList& corpusWords_;
    WordList& fileWords_;
    std::string run_;
    unsigned char pendingLead_ = 0;  // a lead byte waiting for its second byte
    bool afterCr_ = false;           // the previous byte ended a line with CR
    bool endOfFile_ = false;
};

// Scans a whole file's bytes held in memory, as ScanInputFile scans a file.
void ScanBytes(std::string_view fileBytes, WordList& corpusWords, WordList& fileWords);

// Scans the file at path (a local 8-bit path) with the fast scanner
// (FastScanner.h), which finds the same words as KatakanaScanner, in parallel
// chunks when the file is large. Words of more than two bytes
// are added to corpusWords and then fileWords. Throws FileError naming the
// file when it cannot be opened or read; the words found before the failure
// stay in the lists. Ends with status.ShowStatus("") whichever way it ends.
void ScanInputFile(const std::string& path, WordList& corpusWords, WordList& fileWords,
                   StatusSink& status);

}  // namespace kanaforge
