#include "scan/KatakanaScanner.h"

#include "scan/ScanRules.h"
#include "text/ShiftJis.h"

namespace kanaforge {

using detail::CarriageReturn;
using detail::EndOfFileMark;
using detail::LineFeed;

KatakanaScanner::KatakanaScanner(WordList& corpusWords, WordList& fileWords)
    : corpusWords_(corpusWords), fileWords_(fileWords) {}

void KatakanaScanner::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (endOfFile_) return;
        const auto b = static_cast<unsigned char>(c);
        const bool lineFeedOfCrLf = afterCr_ && b == LineFeed;
        afterCr_ = false;
        if (lineFeedOfCrLf) continue;
        if (b == EndOfFileMark) {
            Finish();
            endOfFile_ = true;
        } else if (b == CarriageReturn) {
            EndLine();
            afterCr_ = true;
        } else {
            ScanLineByte(b);
        }
    }
}

void KatakanaScanner::Finish() {
    if (endOfFile_) return;
    EndLine();
    corpusWords_.Sort();
    fileWords_.Sort();
}

void KatakanaScanner::EndRun() {
    if (run_.empty()) return;
    detail::StoreRun(run_, corpusWords_, fileWords_);
    run_.clear();
}

// One byte of a line. A lead byte waits for the next byte, which is its
// second byte whatever its value.
void KatakanaScanner::ScanLineByte(unsigned char b) {
    if (pendingLead_ != 0) {
        const unsigned char lead = pendingLead_;
        pendingLead_ = 0;
        if (detail::IsRunPair(lead, b)) {
            run_ += static_cast<char>(lead);
            run_ += static_cast<char>(b);
        } else {
            EndRun();
        }
    } else if (IsLeadByte(b)) {
        pendingLead_ = b;
    } else if (detail::IsRunByte(b)) {
        run_ += static_cast<char>(b);
    } else {
        EndRun();
    }
}

// A lead byte that ends the line has no second byte: it is dropped, and like
// every character that is not katakana it ends the run.
void KatakanaScanner::EndLine() {
    pendingLead_ = 0;
    EndRun();
}

void ScanBytes(std::string_view fileBytes, WordList& corpusWords, WordList& fileWords) {
    KatakanaScanner scanner(corpusWords, fileWords);
    scanner.Feed(fileBytes);
    scanner.Finish();
}

}  // namespace kanaforge
