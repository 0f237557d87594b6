#include "model/CorpusAnalysis.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/LetterRanking.h"
#include "model/ModelRates.h"
#include "model/Saturating.h"
#include "text/HalfWidthWords.h"

namespace kanaforge {
namespace {

using detail::SaturatingAdd;

constexpr int NoClass = 999;  // never equal to a letter's class

// The counts of many words in 64 bits, added into the model once at the
// end: a sum added into a saturating field gives what adding its parts one
// at a time gives, as no count is negative. Each table has a spare row or
// slot where a count has no place in the model, so that the walk stores
// without testing.
struct CorpusCounts {
    static constexpr int NoLetter = AlphabetSize;            // no letter before: not counted
    static constexpr int FirstLetterRow = AlphabetSize + 1;  // the first letter of a word
    static constexpr int NoClassSlot = ClassCount;           // no vowel class: not counted

    std::array<std::array<std::int64_t, AlphabetSize>, AlphabetSize + 2> follow{};
    std::array<std::int64_t, AlphabetSize + 1> lastLetters{};
    std::array<std::int64_t, AlphabetSize> letterRate{};
    std::array<std::array<std::int64_t, ClassCount + 1>, ClassCount + 1> classes{};
    std::int64_t words = 0;
    std::int64_t longestWord = 0;  // in letters
    std::int64_t repeatedVowels = 0;
    std::int64_t voicedMarks = 0;
    std::int64_t semiVoicedMarks = 0;
};

constexpr int ClassSlot(int cls) { return IsVowelClass(cls) ? cls : CorpusCounts::NoClassSlot; }

// What the counting needs to know of each byte of a half-width word, as
// bits. The two mark bits are the mark kinds themselves.
constexpr std::uint8_t VoicedMarkBit = VoicedKind;          // ﾞ
constexpr std::uint8_t SemiVoicedMarkBit = SemiVoicedKind;  // ﾟ
constexpr std::uint8_t AnyMark = VoicedMarkBit | SemiVoicedMarkBit;
constexpr std::uint8_t LetterBit = 4;       // LetterSet
constexpr std::uint8_t VowelLetterBit = 8;  // IsVowelLetter
static_assert(VoicedKind == 1 && SemiVoicedKind == 2);

using ByteTraits = std::array<std::uint8_t, 256>;

ByteTraits MakeByteTraits() {
    ByteTraits traits{};
    for (unsigned b = 0; b < traits.size(); ++b) {
        const auto ch = static_cast<unsigned char>(b);
        std::uint8_t kind = 0;
        if (ch == VoicedMark) kind |= VoicedMarkBit;
        if (ch == SemiVoicedMark) kind |= SemiVoicedMarkBit;
        if (LetterSet.Contains(ch)) kind |= LetterBit;
        if (IsVowelLetter(ch)) kind |= VowelLetterBit;
        traits[b] = kind;
    }
    return traits;
}

const ByteTraits& Traits() {
    static const ByteTraits traits = MakeByteTraits();
    return traits;
}

// Takes no part in the counting.
struct NoLetterObserver {
    void Letter(int, int) {}
    void End() {}
};

// Walks one word. The previous letter and its class are carried across marks
// and skipped bytes, so neither breaks a letter pair. The observer sees every
// letter with the mark after it, then the end of the word, in the same walk.
template <typename LetterObserver>
void CountHalfWidthWord(CorpusCounts& counts, const LetterRow& letterClass, std::string_view word,
                        LetterObserver& observer) {
    const ByteTraits& traits = Traits();
    // The walk's state is kept in locals, which the stores into the tables
    // cannot change.
    int prevLetter = CorpusCounts::NoLetter;
    int prevClass = NoClass;
    std::int64_t letters = 0;
    std::int64_t voicedMarks = 0;
    std::int64_t semiVoicedMarks = 0;
    std::int64_t repeatedVowels = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const auto ch = static_cast<unsigned char>(word[k]);
        const bool last = k + 1 == word.size();
        const std::uint8_t kind = traits[ch];
        if ((kind & AnyMark) != 0) {
            voicedMarks += kind & VoicedMarkBit;
            semiVoicedMarks += (kind & SemiVoicedMarkBit) >> 1;
            // A word that ends in a mark ends with the letter that carries it.
            if (last) ++counts.lastLetters[prevLetter];
            continue;
        }
        if ((kind & LetterBit) == 0) continue;

        const int i = LetterIndex(ch);
        const bool first = k == 0;
        ++letters;
        ++counts.letterRate[i];
        // ｯ and ｰ have no vowel of their own: they carry the one before them.
        int cls = letterClass[i];
        if (cls >= ClassCount) cls = prevClass;
        if ((kind & VowelLetterBit) != 0 && cls == prevClass && prevLetter != SmallTsuIndex) {
            ++repeatedVowels;
        }
        // The first letter of a word has neither a letter nor a class before
        // it: it adds to the first-letter row and to the spare class slot.
        ++counts.follow[first ? CorpusCounts::FirstLetterRow : prevLetter][i];
        ++counts.classes[ClassSlot(prevClass)][ClassSlot(cls)];
        ++counts.lastLetters[last && !first ? i : CorpusCounts::NoLetter];
        observer.Letter(
            i, last ? NoMarkKind : traits[static_cast<unsigned char>(word[k + 1])] & AnyMark);
        prevLetter = i;
        prevClass = cls;
    }
    observer.End();
    ++counts.words;
    if (letters > counts.longestWord) counts.longestWord = letters;
    counts.voicedMarks += voicedMarks;
    counts.semiVoicedMarks += semiVoicedMarks;
    counts.repeatedVowels += repeatedVowels;
}

// The sum of the letters' counts over the letters of set.
std::int64_t CountOfSet(const CorpusCounts& counts, const ByteSet& set) {
    std::int64_t sum = 0;
    for (int i = 0; i < AlphabetSize; ++i) {
        if (set.Contains(LetterAt(i))) sum += counts.letterRate[i];
    }
    return sum;
}

// Adds the counts into the model.
void AddCounts(NameModel& model, const CorpusCounts& counts) {
    for (int p = 0; p < AlphabetSize; ++p) {
        for (int i = 0; i < AlphabetSize; ++i) {
            SaturatingAdd(model.FollowMatrix[p][i], counts.follow[p][i]);
        }
    }
    for (int i = 0; i < AlphabetSize; ++i) {
        SaturatingAdd(model.FirstLetterRate[i], counts.follow[CorpusCounts::FirstLetterRow][i]);
        SaturatingAdd(model.LastLetterRate[i], counts.lastLetters[i]);
        SaturatingAdd(model.LetterRate[i], counts.letterRate[i]);
    }
    for (int c = 0; c < ClassCount; ++c) {
        for (int d = 0; d < ClassCount; ++d)
            SaturatingAdd(model.ClassMatrix[c][d], counts.classes[c][d]);
    }
    // Every letter, ｰ and the letters that take a mark are counted in the
    // letters' counts.
    const std::int64_t longMarks = counts.letterRate[LetterIndex(LongVowelLetter)];
    SaturatingAdd(model.WordCount, counts.words);
    SaturatingAdd(model.LetterCount, CountOfSet(counts, LetterSet));
    SaturatingAdd(model.LongMarkCount, longMarks);
    SaturatingAdd(model.LongVowelChances, counts.repeatedVowels + longMarks);
    SaturatingAdd(model.VoicedMarkCount, counts.voicedMarks);
    SaturatingAdd(model.SemiVoicedMarkCount, counts.semiVoicedMarks);
    SaturatingAdd(model.VoiceableCount, CountOfSet(counts, VoiceableSet));
    SaturatingAdd(model.SemiVoiceableCount, CountOfSet(counts, SemiVoiceableSet));
    if (counts.longestWord > model.InputMaxLength) {
        model.InputMaxLength = detail::Saturate(counts.longestWord);
    }
}

// Turns the counts into rates, weights and rankings.
void FinishModel(NameModel& model) {
    ComputeRates(model);
    ComputeModelMaxLength(model);
    NormalizeModel(model);
    RankLetters(model);
}

}  // namespace

void CountWord(NameModel& model, std::string_view halfWidthWord) {
    const auto counts = std::make_unique<CorpusCounts>();
    NoLetterObserver none;
    CountHalfWidthWord(*counts, model.LetterClass, halfWidthWord, none);
    AddCounts(model, *counts);
}

void CountWord(NameModel& model, NaturalCounts& natural, std::string_view halfWidthWord) {
    const auto counts = std::make_unique<CorpusCounts>();
    NaturalWordCounter counter(natural);
    CountHalfWidthWord(*counts, model.LetterClass, halfWidthWord, counter);
    AddCounts(model, *counts);
}

namespace {

// Calls count(halfWidthWord) for each word of the list in order. The bytes
// of a longer word are held apart from the list, so the walk in sorted order
// reaches them in no particular order: they are fetched a few words ahead,
// so that the walk does not wait for each in turn.
template <typename Count>
void ForEachHalfWidthWord(const WordList& corpusWords, Count count) {
    constexpr std::size_t FetchAhead = 16;
    const std::vector<std::string>& words = corpusWords.Words();
    HalfWidthWords halfWidth;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (k + FetchAhead < words.size()) __builtin_prefetch(words[k + FetchAhead].data());
        count(halfWidth.Convert(words[k]));
    }
}

}  // namespace

void AnalyzeCorpus(NameModel& model, const WordList& corpusWords) {
    ResetModel(model);
    // Every later step divides by the word count.
    if (corpusWords.Empty()) return;
    const auto counts = std::make_unique<CorpusCounts>();
    NoLetterObserver none;
    ForEachHalfWidthWord(corpusWords, [&](std::string_view word) {
        CountHalfWidthWord(*counts, model.LetterClass, word, none);
    });
    AddCounts(model, *counts);
    FinishModel(model);
}

void AnalyzeCorpus(NameModel& model, NaturalCounts& natural, const WordList& corpusWords) {
    ResetModel(model);
    ResetNaturalCounts(natural);
    if (corpusWords.Empty()) return;
    const auto counts = std::make_unique<CorpusCounts>();
    ForEachHalfWidthWord(corpusWords, [&](std::string_view word) {
        NaturalWordCounter counter(natural);
        CountHalfWidthWord(*counts, model.LetterClass, word, counter);
    });
    AddCounts(model, *counts);
    FinishModel(model);
}

}  // namespace kanaforge
