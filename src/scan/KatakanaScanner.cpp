#include "scan/KatakanaScanner.h"

#include "text/HenkanJ.h"
#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

constexpr unsigned char CarriageReturn = 0x0D;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char EndOfFileMark = 0x1A;
// Longer than a single full-width character.
constexpr std::size_t MinStoredWordBytes = 3;

}  // namespace

KatakanaScanner::KatakanaScanner(WordList& corpusWords, WordList& fileWords)
    : corpusWords_(corpusWords), fileWords_(fileWords) {}

void KatakanaScanner::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (endOfFile_) return;
        const unsigned char b = static_cast<unsigned char>(c);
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
    if (!endOfFile_) EndLine();
}

void KatakanaScanner::ScanLine(std::string_view line) {
    for (const char c : line) ScanLineByte(static_cast<unsigned char>(c));
    EndLine();
}

void KatakanaScanner::FlushWord() {
    if (run_.empty()) return;
    const std::string word = ToFullWidthKatakana(run_);
    run_.clear();
    if (word.size() < MinStoredWordBytes) return;
    corpusWords_.Add(word);
    fileWords_.Add(word);
}

// One byte of a line. A lead byte waits for the next byte, which is its
// second byte whatever its value.
void KatakanaScanner::ScanLineByte(unsigned char b) {
    if (pendingLead_ != 0) {
        const unsigned char lead = pendingLead_;
        pendingLead_ = 0;
        if (IsFullWidthKana(lead, b)) {
            run_ += static_cast<char>(lead);
            run_ += static_cast<char>(b);
        } else {
            FlushWord();
        }
    } else if (IsLeadByte(b)) {
        pendingLead_ = b;
    } else if (IsHalfWidthKanaByte(b)) {
        run_ += static_cast<char>(b);
    } else {
        FlushWord();
    }
}

// A lead byte that ends the line has no second byte: it is dropped, and like
// every character that is not katakana it ends the run.
void KatakanaScanner::EndLine() {
    pendingLead_ = 0;
    FlushWord();
}

void ScanBytes(std::string_view fileBytes, WordList& corpusWords, WordList& fileWords) {
    KatakanaScanner scanner(corpusWords, fileWords);
    scanner.Feed(fileBytes);
    scanner.Finish();
}

}  // namespace kanaforge
