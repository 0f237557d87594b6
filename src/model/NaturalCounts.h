// What the natural composition style learns from the corpus beyond the name
// model, as plain counts: how long the words are, which letter with which
// mark follows the letter two back and the letter before with its mark,
// and which letter ends a word after a given one. Learned in the same walk
// over each word as the name model (CorpusAnalysis.h); read by
// NaturalComposer.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/NameModel.h"
#include "model/Saturating.h"

namespace kanaforge {

// A letter's mark: none, ﾞ or ﾟ.
inline constexpr int MarkKinds = 3;
inline constexpr int NoMarkKind = 0;
inline constexpr int VoicedKind = 1;
inline constexpr int SemiVoicedKind = 2;

// Letters with their marks are numbered 0..MarkedLetterCount-1: the letters
// without a mark keep their index, the 19 letters of VoiceableSet with ﾞ
// follow, then the 5 of SemiVoiceableSet with ﾟ, each group in alphabet
// order. A mark that a letter cannot take (ﾁﾞ) numbers it as without one.
inline constexpr int VoicedLetterCount = 19;
inline constexpr int SemiVoicedLetterCount = 5;
inline constexpr int MarkedLetterCount = AlphabetSize + VoicedLetterCount + SemiVoicedLetterCount;

// [letter index][mark kind] → number of the letter with that mark.
extern const std::array<std::array<std::uint8_t, MarkKinds>, AlphabetSize> MarkedLetterNumbers;

inline int MarkedLetter(int index, int mark) { return MarkedLetterNumbers[index][mark]; }

// The context of a word's first letter: no letter before, none two back.
inline constexpr int WordStartContext = MarkedLetterCount;
inline constexpr int WordStartLetter = AlphabetSize;

// Word lengths are counted up to this many letters; longer words count in
// the last bin.
inline constexpr int CountedLengths = 32;

using MarkedLetterRow = std::array<std::int32_t, MarkedLetterCount>;
using PairContextRows = std::array<MarkedLetterRow, MarkedLetterCount + 1>;

struct NaturalCounts {
    // [letters in a word]; the last bin holds every longer word as well.
    std::array<std::int32_t, CountedLengths + 1> WordLengths{};
    // [letter two back, or WordStartLetter][letter before with its mark, or
    // WordStartContext][letter with its mark]: every letter of every word,
    // the first one under [WordStartLetter][WordStartContext]. 1.5 MiB, so
    // held outside the record; full size and zero from the start.
    std::vector<PairContextRows> PairFollow = std::vector<PairContextRows>(AlphabetSize + 1);
    // [letter before the last][last letter], of words of two letters or more
    std::array<LetterRow, AlphabetSize> Endings{};

    friend bool operator==(const NaturalCounts&, const NaturalCounts&) = default;
};

// Every count back to 0.
void ResetNaturalCounts(NaturalCounts& counts);

// Counts the letters of one word into NaturalCounts one at a time, in the
// order written, each with the mark written directly after it; then the end
// of the word. Inline and branch-free per letter: the analysis calls it for
// every letter of the corpus.
class NaturalWordCounter {
public:
    explicit NaturalWordCounter(NaturalCounts& counts) : counts_(counts) {}

    // index: a letter's LetterIndex; mark: the kind of the mark after it.
    void Letter(int index, int mark) {
        const int marked = MarkedLetter(index, mark);
        detail::SaturatingIncrement(counts_.PairFollow[twoBack_][before_][marked]);
        twoBack_ = lastIndex_;
        lastIndex_ = index;
        before_ = marked;
        ++letters_;
    }

    void End() {
        detail::SaturatingIncrement(counts_.WordLengths[std::min(letters_, CountedLengths)]);
        if (letters_ >= 2) detail::SaturatingIncrement(counts_.Endings[twoBack_][lastIndex_]);
    }

private:
    NaturalCounts& counts_;
    int letters_ = 0;
    int twoBack_ = WordStartLetter;
    int lastIndex_ = WordStartLetter;
    int before_ = WordStartContext;
};

}  // namespace kanaforge
