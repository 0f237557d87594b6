#include "model/CorpusAnalysis.h"

#include <algorithm>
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

// Where the walk through a word stands between two letters: the letter
// before, and the vowel class it carries on. A letter of a vowel class has
// one state; a letter that carries the class before it (ｯ, ｰ) has one for
// each class it may carry. Two more stand before any letter: at the start
// of the word, and after bytes that are no letter.
//
// The walk counts each letter once, under the state it follows. Everything
// else the model learns of a letter depends only on that state and the
// letter (the letter pair, the class pair, whether it repeats a vowel), so
// it is summed from those counts once, at the end, instead of counted for
// every letter.
class LetterStates {
public:
    static constexpr int NoLetter = AlphabetSize;  // no letter before
    // The letter pair row of a word's first letter.
    static constexpr int FirstLetterRow = AlphabetSize + 1;
    // The first two states, by their rows in the counts.
    static constexpr std::size_t WordStartRow = 0;
    static constexpr std::size_t NoLetterYetRow = AlphabetSize;

    struct State {
        int row;     // the letter pair row of the letters that follow
        int letter;  // the letter before, or NoLetter
        int carriedClass;
    };

    explicit LetterStates(const LetterRow& letterClass)
        : letterClass_(letterClass), carried_(CarriedClasses(letterClass)) {
        states_.push_back({FirstLetterRow, NoLetter, NoClass});
        states_.push_back({NoLetter, NoLetter, NoClass});
        for (int letter = 0; letter < AlphabetSize; ++letter) {
            firstState_[letter] = static_cast<int>(states_.size());
            if (OwnsClass(letterClass[letter])) {
                states_.push_back({letter, letter, letterClass[letter]});
            } else {
                for (const int cls : carried_) states_.push_back({letter, letter, cls});
            }
        }
        next_.reserve(states_.size() * AlphabetSize);
        for (const State& state : states_) {
            for (int letter = 0; letter < AlphabetSize; ++letter) {
                const auto row = static_cast<std::size_t>(StateAfter(state, letter)) * AlphabetSize;
                next_.push_back(static_cast<std::uint32_t>(row));
            }
        }
    }

    std::size_t Size() const { return states_.size(); }
    const State& At(std::size_t state) const { return states_[state]; }
    // The class letter has after state.
    int ClassAfter(const State& state, int letter) const {
        return OwnsClass(letterClass_[letter]) ? letterClass_[letter] : state.carriedClass;
    }
    // [row + letter]: the row of the state after letter, for the state of
    // that row.
    const std::uint32_t* NextRows() const { return next_.data(); }

private:
    // ｯ (6) and ｰ (7) carry the class before them instead.
    static bool OwnsClass(int cls) { return cls < ClassCount; }

    // Every class a letter may carry on: each letter's own, and none.
    static std::vector<int> CarriedClasses(const LetterRow& letterClass) {
        std::vector<int> carried{NoClass};
        for (const int cls : letterClass) {
            if (OwnsClass(cls) && std::find(carried.begin(), carried.end(), cls) == carried.end()) {
                carried.push_back(cls);
            }
        }
        return carried;
    }

    int StateAfter(const State& state, int letter) const {
        if (OwnsClass(letterClass_[letter])) return firstState_[letter];
        const auto at = std::find(carried_.begin(), carried_.end(), state.carriedClass);
        return firstState_[letter] + static_cast<int>(at - carried_.begin());
    }

    LetterRow letterClass_;
    std::vector<int> carried_;
    std::array<int, AlphabetSize> firstState_{};  // the first state of each letter
    std::vector<State> states_;
    std::vector<std::uint32_t> next_;  // [state][letter]: the next state's row
};

// The counts of many words in 64 bits, added into the model once at the
// end: a sum added into a saturating field gives what adding its parts one
// at a time gives, as no count is negative. lastLetters has a spare slot,
// which the model does not take, for a word that ends in a mark with no
// letter before it.
struct CorpusCounts {
    explicit CorpusCounts(const LetterRow& letterClass)
        : states(letterClass), afterState(states.Size() * AlphabetSize) {}

    LetterStates states;
    std::vector<std::int64_t> afterState;  // [state][letter]: a letter after the state
    std::array<std::int64_t, AlphabetSize + 1> lastLetters{};
    std::int64_t words = 0;
    std::int64_t longestWord = 0;  // in letters
    std::int64_t voicedMarks = 0;
    std::int64_t semiVoicedMarks = 0;
};

// What the letter counts by state sum up to.
struct LetterTotals {
    static constexpr int NoClassSlot = ClassCount;  // no vowel class: not counted

    std::array<std::array<std::int64_t, AlphabetSize>, AlphabetSize + 2> follow{};
    std::array<std::int64_t, AlphabetSize> letterRate{};
    std::array<std::array<std::int64_t, ClassCount + 1>, ClassCount + 1> classes{};
    std::int64_t repeatedVowels = 0;
};

constexpr int ClassSlot(int cls) { return IsVowelClass(cls) ? cls : LetterTotals::NoClassSlot; }

LetterTotals SumLetters(const CorpusCounts& counts) {
    LetterTotals totals;
    const LetterStates& states = counts.states;
    for (std::size_t s = 0; s < states.Size(); ++s) {
        const LetterStates::State& state = states.At(s);
        for (int i = 0; i < AlphabetSize; ++i) {
            const std::int64_t n =
                counts.afterState[s * AlphabetSize + static_cast<std::size_t>(i)];
            if (n == 0) continue;
            totals.follow[state.row][i] += n;
            totals.letterRate[i] += n;
            const int cls = states.ClassAfter(state, i);
            totals.classes[ClassSlot(state.carriedClass)][ClassSlot(cls)] += n;
            // A vowel letter after its own vowel stands for a long vowel,
            // unless ｯ comes between.
            if (IsVowelLetter(LetterAt(i)) && cls == state.carriedClass &&
                state.letter != SmallTsuIndex) {
                totals.repeatedVowels += n;
            }
        }
    }
    return totals;
}

// What the counting needs to know of each byte of a half-width word, as
// bits. The two mark bits are the mark kinds themselves.
constexpr std::uint8_t VoicedMarkBit = VoicedKind;          // ﾞ
constexpr std::uint8_t SemiVoicedMarkBit = SemiVoicedKind;  // ﾟ
constexpr std::uint8_t AnyMark = VoicedMarkBit | SemiVoicedMarkBit;
constexpr std::uint8_t LetterBit = 4;  // LetterSet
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

// Walks one word. Marks and skipped bytes leave the state as it is, so
// neither breaks a letter pair. The observer sees every letter with the
// mark after it, then the end of the word, in the same walk.
template <typename LetterObserver>
void CountHalfWidthWord(CorpusCounts& counts, std::string_view word, LetterObserver& observer) {
    const ByteTraits& traits = Traits();
    const std::uint32_t* nextRows = counts.states.NextRows();
    std::int64_t* afterState = counts.afterState.data();
    // The walk's state is kept in locals, which the stores into the tables
    // cannot change.
    std::size_t row = LetterStates::WordStartRow;
    std::int64_t letters = 0;
    std::int64_t voicedMarks = 0;
    std::int64_t semiVoicedMarks = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const auto ch = static_cast<unsigned char>(word[k]);
        const std::uint8_t kind = traits[ch];
        if ((kind & LetterBit) != 0) {
            const std::size_t i = static_cast<std::size_t>(LetterIndex(ch));
            ++letters;
            ++afterState[row + i];
            observer.Letter(static_cast<int>(i),
                            k + 1 == word.size()
                                ? NoMarkKind
                                : traits[static_cast<unsigned char>(word[k + 1])] & AnyMark);
            row = nextRows[row + i];
            continue;
        }
        voicedMarks += kind & VoicedMarkBit;
        semiVoicedMarks += (kind & SemiVoicedMarkBit) >> 1;
        // A letter after this byte is no longer the word's first byte.
        if (row == LetterStates::WordStartRow) row = LetterStates::NoLetterYetRow;
    }
    // A word ends with its last letter when that is its last byte and not
    // its first, or when a mark after it is; a mark with no letter before it
    // ends no letter.
    if (!word.empty()) {
        const std::uint8_t lastKind = traits[static_cast<unsigned char>(word.back())];
        if ((lastKind & AnyMark) != 0 || ((lastKind & LetterBit) != 0 && word.size() > 1)) {
            ++counts.lastLetters[counts.states.At(row / AlphabetSize).letter];
        }
    }
    observer.End();
    ++counts.words;
    if (letters > counts.longestWord) counts.longestWord = letters;
    counts.voicedMarks += voicedMarks;
    counts.semiVoicedMarks += semiVoicedMarks;
}

// The sum of the letters' counts over the letters of set.
std::int64_t CountOfSet(const LetterTotals& totals, const ByteSet& set) {
    std::int64_t sum = 0;
    for (int i = 0; i < AlphabetSize; ++i) {
        if (set.Contains(LetterAt(i))) sum += totals.letterRate[i];
    }
    return sum;
}

// Adds the counts into the model.
void AddCounts(NameModel& model, const CorpusCounts& counts) {
    const LetterTotals totals = SumLetters(counts);
    for (int p = 0; p < AlphabetSize; ++p) {
        for (int i = 0; i < AlphabetSize; ++i) {
            SaturatingAdd(model.FollowMatrix[p][i], totals.follow[p][i]);
        }
    }
    for (int i = 0; i < AlphabetSize; ++i) {
        SaturatingAdd(model.FirstLetterRate[i], totals.follow[LetterStates::FirstLetterRow][i]);
        SaturatingAdd(model.LastLetterRate[i], counts.lastLetters[i]);
        SaturatingAdd(model.LetterRate[i], totals.letterRate[i]);
    }
    for (int c = 0; c < ClassCount; ++c) {
        for (int d = 0; d < ClassCount; ++d)
            SaturatingAdd(model.ClassMatrix[c][d], totals.classes[c][d]);
    }
    // Every letter, ｰ and the letters that take a mark are counted in the
    // letters' counts.
    const std::int64_t longMarks = totals.letterRate[LetterIndex(LongVowelLetter)];
    SaturatingAdd(model.WordCount, counts.words);
    SaturatingAdd(model.LetterCount, CountOfSet(totals, LetterSet));
    SaturatingAdd(model.LongMarkCount, longMarks);
    SaturatingAdd(model.LongVowelChances, totals.repeatedVowels + longMarks);
    SaturatingAdd(model.VoicedMarkCount, counts.voicedMarks);
    SaturatingAdd(model.SemiVoicedMarkCount, counts.semiVoicedMarks);
    SaturatingAdd(model.VoiceableCount, CountOfSet(totals, VoiceableSet));
    SaturatingAdd(model.SemiVoiceableCount, CountOfSet(totals, SemiVoiceableSet));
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
    const auto counts = std::make_unique<CorpusCounts>(model.LetterClass);
    NoLetterObserver none;
    CountHalfWidthWord(*counts, halfWidthWord, none);
    AddCounts(model, *counts);
}

void CountWord(NameModel& model, NaturalCounts& natural, std::string_view halfWidthWord) {
    const auto counts = std::make_unique<CorpusCounts>(model.LetterClass);
    NaturalWordCounter counter(natural);
    CountHalfWidthWord(*counts, halfWidthWord, counter);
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
    const auto counts = std::make_unique<CorpusCounts>(model.LetterClass);
    NoLetterObserver none;
    ForEachHalfWidthWord(corpusWords,
                         [&](std::string_view word) { CountHalfWidthWord(*counts, word, none); });
    AddCounts(model, *counts);
    FinishModel(model);
}

void AnalyzeCorpus(NameModel& model, NaturalCounts& natural, const WordList& corpusWords) {
    ResetModel(model);
    ResetNaturalCounts(natural);
    if (corpusWords.Empty()) return;
    const auto counts = std::make_unique<CorpusCounts>(model.LetterClass);
    ForEachHalfWidthWord(corpusWords, [&](std::string_view word) {
        NaturalWordCounter counter(natural);
        CountHalfWidthWord(*counts, word, counter);
    });
    AddCounts(model, *counts);
    FinishModel(model);
}

}  // namespace kanaforge
