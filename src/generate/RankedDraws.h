// The draws of a picker's ranked walk: the candidates it admits, in rank
// order, each accepted when a draw of 0..99 falls below its chance; pass
// after pass, up to 1 + RetryRounds passes. Whether a candidate is admitted
// never depends on a draw, so the candidates are gathered first and the
// draws then run over them as one cyclic sequence: the k-th draw belongs to
// candidate k mod count. From the real generator the draws are compared a
// block at a time against its buffered percents; any other source makes
// them one by one. Either way exactly the draws up to the winning one are
// made.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "generate/GenerationOptions.h"
#include "generate/RandomSource.h"
#include "model/NameModel.h"
#include "model/SubType.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kanaforge::detail {

inline constexpr int NoLetter = -1;

// The candidates of a walk in rank order, with their chances, each kept
// within 0..100, which wins and loses exactly where the chance itself does
// against a draw of 0..99.
class RankedCandidates {
public:
    // Draws compared at once: most walks end within the first block, so
    // that the loop over blocks rarely goes round.
    static constexpr std::size_t Block = 64;

    RankedCandidates() = default;

    // The candidates of order that rule.Admits, with rule.Chance(candidate).
    // Every candidate is written and only the admitted ones are counted,
    // so that no branch depends on which are admitted.
    template <typename Rule>
    RankedCandidates(const LetterRow& order, const Rule& rule) {
        for (const std::int32_t candidate : order) {
            letters_[count_] = static_cast<std::uint8_t>(candidate);
            chances_[count_] = Percent(rule.Chance(candidate));
            count_ += rule.Admits(candidate) ? 1 : 0;
        }
        Close();
    }

    void Add(int letter, std::int32_t chance) {
        letters_[count_] = static_cast<std::uint8_t>(letter);
        chances_[count_] = Percent(chance);
        ++count_;
    }

    // Ends a list built by Add: the candidates are repeated for a block
    // beyond the end (each copy reads an entry already in place), so that a
    // block read from any candidate on holds the draws after it in turn.
    void Close() {
        if (count_ == 0) return;
        for (std::size_t i = count_; i < count_ + Block; ++i) {
            letters_[i] = letters_[i - count_];
            chances_[i] = chances_[i - count_];
        }
        step_ = Block % count_;
    }

    std::size_t Count() const { return count_; }
    // From the candidate of one block's first draw to that of the next
    // block's: Block % Count(), once closed.
    std::size_t Step() const { return step_; }
    // The candidate k, or for k up to Count() + Block, candidate k - Count().
    int Letter(std::size_t k) const { return letters_[k]; }
    std::int32_t Chance(std::size_t k) const { return chances_[k]; }
    // The chances from candidate k (below Count()) on, cyclically, for Block draws.
    const std::uint8_t* ChancesFrom(std::size_t k) const { return chances_.data() + k; }

private:
    static std::uint8_t Percent(std::int32_t chance) {
        return static_cast<std::uint8_t>(std::clamp(chance, 0, 100));
    }

    // Written only as far as they are used: a picker may build one for
    // every letter. Letter indexes are below AlphabetSize, so a byte holds
    // one.
    std::array<std::uint8_t, AlphabetSize + Block> letters_;
    std::array<std::uint8_t, AlphabetSize + Block> chances_;
    std::size_t count_ = 0;
    std::size_t step_ = 0;
};

// The winning letter of up to passes walks over candidates, drawing one by
// one; NoLetter after every pass lost.
template <typename Random>
int DrawRanked(const RankedCandidates& candidates, int passes, Random& random) {
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t k = 0; k < candidates.Count(); ++k) {
            if (DrawPercent(random, candidates.Chance(k))) return candidates.Letter(k);
        }
    }
    return NoLetter;
}

// Bit i set where percents[i] < chances[i], for i < RankedCandidates::Block.
inline std::uint64_t BelowMask(const std::uint8_t* percents, const std::uint8_t* chances) {
    static_assert(RankedCandidates::Block == 64);
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    for (std::size_t part = 0; part < 4; ++part) {
        // Both lie within 0..100, so the signed byte compare is exact.
        const __m128i draws =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(percents + 16 * part));
        const __m128i limits =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(chances + 16 * part));
        const auto bits =
            static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmplt_epi8(draws, limits)));
        mask |= std::uint64_t{bits} << (16 * part);
    }
#else
    for (std::size_t i = 0; i < RankedCandidates::Block; ++i) {
        mask |= std::uint64_t{percents[i] < chances[i]} << i;
    }
#endif
    return mask;
}

// The same from the real generator, a block of its buffered percents at a
// time.
static_assert(Mt19937::PercentPadding >= RankedCandidates::Block,
              "a block read from the last pending percent on stays within the buffer");
inline int DrawRanked(const RankedCandidates& candidates, int passes, MersenneRandom& random) {
    constexpr std::size_t Block = RankedCandidates::Block;
    const std::size_t cycle = candidates.Count();
    if (cycle == 0 || passes <= 0) return NoLetter;
    const std::size_t limit = cycle * static_cast<std::size_t>(passes);
    const std::size_t step = candidates.Step();
    std::size_t made = 0;
    while (made < limit) {
        const std::span<const std::uint8_t> pending = random.PendingPercents();
        const std::size_t available = std::min(pending.size(), limit - made);
        // The candidate of the block's first draw.
        std::size_t next = made == 0 ? 0 : made % cycle;
        for (std::size_t i = 0; i < available; i += Block) {
            std::uint64_t below = BelowMask(pending.data() + i, candidates.ChancesFrom(next));
            if (available - i < Block) below &= (std::uint64_t{1} << (available - i)) - 1;
            if (below != 0) {
                const auto won = static_cast<std::size_t>(std::countr_zero(below));
                random.Use(i + won + 1);
                return candidates.Letter(next + won);
            }
            next += step;
            if (next >= cycle) next -= cycle;
        }
        random.Use(available);
        made += available;
    }
    return NoLetter;
}

}  // namespace kanaforge::detail
