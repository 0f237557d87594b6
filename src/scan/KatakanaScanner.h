// The reference katakana scanner: a byte-at-a-time state machine that
// follows the rules of ScanRules.h as they are written. Any faster scanner
// must give the same words as ScanBytes.
//
// It holds only the current run and a pending lead byte, so memory stays
// bounded by the longest run whatever the file or line size.
#pragma once

#include <string>
#include <string_view>

#include "text/WordList.h"

namespace kanaforge {

class KatakanaScanner {
public:
    // Words go to corpusWords and then fileWords.
    KatakanaScanner(WordList& corpusWords, WordList& fileWords);

    // Scans the next bytes of the file; blocks may split lines, runs and
    // two-byte characters anywhere. Bytes from a 0x1A on are ignored.
    void Feed(std::string_view bytes);
    // The file ends: scans its last line, with or without a line end, and
    // sorts both lists.
    void Finish();
    // True once a 0x1A has ended the file.
    bool AtEndOfFile() const { return endOfFile_; }

private:
    void ScanLineByte(unsigned char b);
    void EndLine();
    void EndRun();

    WordList& corpusWords_;
    WordList& fileWords_;
    std::string run_;
    unsigned char pendingLead_ = 0;  // a lead byte waiting for its second byte
    bool afterCr_ = false;           // the previous byte ended a line with CR
    bool endOfFile_ = false;
};

// Scans a whole file's bytes held in memory with KatakanaScanner.
void ScanBytes(std::string_view fileBytes, WordList& corpusWords, WordList& fileWords);

}  // namespace kanaforge
