#include "generate/NaturalComposer.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "generate/LetterPickers.h"
#include "generate/SmallKanaAfterMark.h"
#include "model/LetterRanking.h"
#include "model/Saturating.h"

namespace kanaforge {
namespace {

using detail::NoLetter;
using detail::ScanRanked;

// One draw of 0..sum−1 over counts; returns the position whose share of the
// sum the draw fell in, or −1 (without a draw) when every count is 0 or
// less. Counts too large for one draw are halved together first.
template <std::size_t N>
int DrawByCounts(std::array<std::int64_t, N> counts, RandomSource& random) {
    std::int64_t sum = 0;
    for (std::int64_t& count : counts) {
        count = std::max<std::int64_t>(count, 0);
        sum += count;
    }
    while (sum > std::numeric_limits<int>::max()) {
        sum = 0;
        for (std::int64_t& count : counts) sum += count /= 2;
    }
    if (sum == 0) return -1;
    std::int64_t draw = random.Next(static_cast<int>(sum));
    for (std::size_t i = 0; i < N; ++i) {
        draw -= counts[i];
        if (draw < 0) return static_cast<int>(i);
    }
    return -1;  // not reached: the draw lies below the sum
}

// The length counts of lengths from..to (from at least 2, to at most 14).
std::array<std::int64_t, MaxNameLength + 1> LengthCounts(const NaturalCounts& natural, int from,
                                                         int to) {
    std::array<std::int64_t, MaxNameLength + 1> counts{};
    for (int n = from; n <= to; ++n) counts[n] = natural.WordLengths[n];
    return counts;
}

// The counts in row of letter (at index) with each mark it may take.
std::array<std::int64_t, MarkKinds> MarkCounts(const MarkedLetterRow& row, int index) {
    const unsigned char letter = LetterAt(index);
    return {row[index], VoiceableSet.Contains(letter) ? row[MarkedLetter(index, VoicedKind)] : 0,
            SemiVoiceableSet.Contains(letter) ? row[MarkedLetter(index, SemiVoicedKind)] : 0};
}

std::int64_t Sum(const std::array<std::int64_t, MarkKinds>& counts) {
    return counts[0] + counts[1] + counts[2];
}

// The counts in row of every letter, whatever its mark.
LetterRow LetterCounts(const MarkedLetterRow& row) {
    LetterRow counts{};
    for (int index = 0; index < AlphabetSize; ++index) {
        counts[index] = detail::Saturate(Sum(MarkCounts(row, index)));
    }
    return counts;
}

// The ranked scan over counts: the letters that admit takes, ranked by
// their counts, each accepted with its share of them in percent; after
// 1 + RetryRounds passes the top one. Returns NoLetter when the admitted
// counts add up to fewer than MinPairSightings.
template <typename Admit>
int PickByCounts(const LetterRow& counts, Admit admit, RandomSource& random) {
    std::int64_t sum = 0;
    for (int c = 0; c < AlphabetSize; ++c) {
        if (counts[c] > 0 && admit(c)) sum += counts[c];
    }
    if (sum < MinPairSightings) return NoLetter;
    LetterRow weights{};
    for (int c = 0; c < AlphabetSize; ++c) {
        if (counts[c] > 0 && admit(c)) {
            weights[c] = detail::Saturate(std::int64_t{counts[c]} * 100 / sum);
        }
    }
    const LetterRow order = RankByValue(weights);
    const int chosen =
        ScanRanked(order, [&](int c) { return weights[c] > 0 && DrawPercent(random, weights[c]); });
    return chosen != NoLetter ? chosen : order[0];
}

}  // namespace

int NaturalLength(const NaturalCounts& natural, const GenerationOptions& options, int maxLength,
                  RandomSource& random) {
    if (options.lengthMode == LengthMode::Fixed) {
        return std::clamp(options.fixedLength, MinNameLength, MaxNameLength);
    }
    const int top = std::min(maxLength, MaxNameLength);
    for (const int from : {MinNaturalLength, MinNameLength}) {
        if (from > top) continue;
        const int length = DrawByCounts(LengthCounts(natural, from, top), random);
        if (length >= 0) return length;
    }
    return RandomLength(MinNameLength, top, random);
}

Voicing DecideNaturalVoicing(const NameModel& model, const NaturalCounts& natural, int context,
                             unsigned char letter, RandomSource& random) {
    const int index = LetterIndex(letter);
    if (index < 0 || !VoiceableSet.Contains(letter)) return Voicing::None;
    std::array<std::int64_t, MarkKinds> counts{};
    for (const PairContextRows& twoBack : natural.PairFollow) {
        const auto seen = MarkCounts(twoBack[context], index);
        for (int mark = 0; mark < MarkKinds; ++mark) counts[mark] += seen[mark];
    }
    if (Sum(counts) < MinMarkSightings) return DecideVoicing(model, letter, random);
    if (counts[VoicedKind] + counts[SemiVoicedKind] == 0) return Voicing::None;
    return static_cast<Voicing>(DrawByCounts(counts, random));
}

LetterPick PickNaturalNextLetter(const NameModel& model, const NaturalCounts& natural, int twoBack,
                                 const LetterPick& previous, Voicing previousMark,
                                 RandomSource& random) {
    const bool marked = previousMark != Voicing::None;
    const int context = MarkedLetter(previous.Index, static_cast<int>(previousMark));
    const int chosen = PickByCounts(
        LetterCounts(natural.PairFollow[twoBack][context]),
        [&](int c) { return CanFollow(previous.Letter, marked, LetterAt(c)); }, random);
    if (chosen == NoLetter) return PickNextLetter(model, previous, marked, random);
    return ApplyLongVowel(model, PickOf(model, chosen), previous.Class, random);
}

LetterPick PickNaturalLastLetter(const NameModel& model, const NaturalCounts& natural,
                                 const LetterPick& previous, Voicing previousMark,
                                 RandomSource& random) {
    const bool marked = previousMark != Voicing::None;
    // A name does not end in a doubled consonant.
    const int chosen = PickByCounts(
        natural.Endings[previous.Index],
        [&](int c) {
            return c != SmallTsuIndex && CanFollow(previous.Letter, marked, LetterAt(c));
        },
        random);
    if (chosen == NoLetter) return PickLastLetter(model, previous, marked, random);
    return ApplyLongVowel(model, PickOf(model, chosen), previous.Class, random);
}

namespace {

// The first letter with its mark, drawn as a name's first letter is.
struct FirstLetter {
    LetterPick pick;
    Voicing mark = Voicing::None;
};

FirstLetter DrawFirstLetter(const NameModel& model, const NaturalCounts& natural,
                            RandomSource& random) {
    FirstLetter first;
    first.pick = PickFirstLetter(model, random);
    first.mark = DecideNaturalVoicing(model, natural, WordStartContext, first.pick.Letter, random);
    return first;
}

// The length, then the first letter as drawFirst gives it (nothing: no
// name), then the middle letters and the last.
template <typename DrawFirst>
std::optional<std::string> Compose(const NameModel& model, const NaturalCounts& natural,
                                   const GenerationOptions& options, int maxLength,
                                   RandomSource& random, DrawFirst drawFirst) {
    const int length = NaturalLength(natural, options, maxLength, random);
    const std::optional<FirstLetter> first = drawFirst();
    if (!first) return std::nullopt;
    std::string name;
    name.reserve(2 * static_cast<std::size_t>(length));
    LetterPick pick = first->pick;
    Voicing mark = first->mark;
    AppendWithMark(name, pick.Letter, mark);
    int twoBack = WordStartLetter;
    auto place = [&](const LetterPick& next) {
        const int context = MarkedLetter(pick.Index, static_cast<int>(mark));
        twoBack = pick.Index;
        pick = next;
        mark = DecideNaturalVoicing(model, natural, context, pick.Letter, random);
        AppendWithMark(name, pick.Letter, mark);
    };

    for (int placed = 1; placed < length - 1; ++placed) {
        place(PickNaturalNextLetter(model, natural, twoBack, pick, mark, random));
    }
    place(PickNaturalLastLetter(model, natural, pick, mark, random));
    return name;
}

}  // namespace

std::string ComposeNaturalHalfWidthName(const NameModel& model, const NaturalCounts& natural,
                                        const GenerationOptions& options, int maxLength,
                                        RandomSource& random) {
    return *Compose(model, natural, options, maxLength, random, [&] {
        return std::optional<FirstLetter>(DrawFirstLetter(model, natural, random));
    });
}

std::optional<std::string> ComposeNaturalHalfWidthName(const NameModel& model,
                                                       const NaturalCounts& natural,
                                                       const GenerationOptions& options,
                                                       int maxLength, RandomSource& random,
                                                       FirstLetterGate& gate) {
    return Compose(model, natural, options, maxLength, random, [&]() -> std::optional<FirstLetter> {
        for (;;) {
            const FirstLetter first = DrawFirstLetter(model, natural, random);
            std::string letter;
            AppendWithMark(letter, first.pick.Letter, first.mark);
            switch (gate.Judge(letter)) {
                case FirstLetterGate::Verdict::Take:
                    return first;
                case FirstLetterGate::Verdict::GiveUp:
                    return std::nullopt;
                case FirstLetterGate::Verdict::DrawAgain:
                    break;
            }
        }
    });
}

}  // namespace kanaforge
