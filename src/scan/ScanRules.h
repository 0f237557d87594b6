// The byte rules that every katakana scanner follows, in one place: the
// reference scanner (KatakanaScanner) and the block scanner (FastScanner,
// ChunkedScan) must find exactly the same words.
//
// A file is a sequence of lines: a CR ends a line (an LF right after it
// belongs to the line end; any other LF is an ordinary byte) and 0x1A ends
// the file. Within a line, a run is an unbroken sequence of half-width
// katakana bytes and two-byte characters passing IsFullWidthKana; a lead
// byte takes the next byte of its line as its second byte whatever its
// value. Each run is converted with ToFullWidthKatakana and stored when it
// comes to MinStoredWordBytes or more.
//
// Internal to src/scan.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "text/HenkanJ.h"
#include "text/ShiftJis.h"
#include "text/WordList.h"

namespace kanaforge::detail {

inline constexpr unsigned char CarriageReturn = 0x0D;
inline constexpr unsigned char LineFeed = 0x0A;
inline constexpr unsigned char EndOfFileMark = 0x1A;

// Longer than a single full-width character.
inline constexpr std::size_t MinStoredWordBytes = 3;

// The one-byte characters that belong to a run.
inline constexpr ByteRange RunBytes = HalfWidthKanaBytes;
constexpr bool IsRunByte(unsigned char b) { return RunBytes.Contains(b); }
// A two-byte character that belongs to a run.
constexpr bool IsRunPair(unsigned char lead, unsigned char second) {
    return IsFullWidthKana(lead, second);
}

// Converts a run and adds the word to words when it is long enough.
inline void StoreRun(std::string_view run, WordList& words) {
    std::string word = ToFullWidthKatakana(run);
    if (word.size() >= MinStoredWordBytes) words.AddMoved(std::move(word));
}

// Converts a run and adds the word to corpusWords and then fileWords when it
// is long enough.
inline void StoreRun(std::string_view run, WordList& corpusWords, WordList& fileWords) {
    std::string word = ToFullWidthKatakana(run);
    if (word.size() < MinStoredWordBytes) return;
    corpusWords.Add(word);
    fileWords.AddMoved(std::move(word));
}

// False for a run that StoreRun would never store whatever the conversion
// does with it: one byte, or one two-byte character, gives at most two bytes.
inline bool MayMakeWord(std::string_view run) {
    if (run.size() >= MinStoredWordBytes) return true;
    return run.size() == 2 && !IsLeadByte(static_cast<unsigned char>(run[0]));
}

}  // namespace kanaforge::detail
