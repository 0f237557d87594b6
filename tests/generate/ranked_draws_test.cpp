// The real generator's block-wise ranked draws against the same draws made
// one by one through the interface: the same winner and exactly as many
// draws, for every number of candidates (from one to the whole alphabet,
// each fewer than a block),
// chances that always lose (every pass spent, across refills of the
// generator's buffer), always win, or lie outside 0..100.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "InterfaceOnlyRandom.h"
#include "generate/LetterPickers.h"
#include "generate/RankedDraws.h"

namespace kanaforge {
namespace {

using detail::RankedCandidates;
using InterfaceOnly = test::InterfaceOnlyRandom;

// A rule over a table of chances, every candidate admitted where admitted
// is set.
struct TableRule {
    const LetterRow& chances;
    const std::vector<bool>& admitted;
    bool Admits(int c) const { return admitted[static_cast<std::size_t>(c)]; }
    std::int32_t Chance(int c) const { return chances[c]; }
};

TEST(RankedDrawsTest, BlocksDrawExactlyWhatOneByOneDraws) {
    std::mt19937 cases(77);
    MersenneRandom blocks(9);
    InterfaceOnly single(9);
    const std::int32_t chanceKinds[] = {0, 1, 3, 50, 99, 100, 250, -5};
    for (int round = 0; round < 3000; ++round) {
        LetterRow order{};
        LetterRow chances{};
        std::vector<bool> admitted(AlphabetSize);
        const unsigned admitEvery = 1 + cases() % 6;  // from all to few candidates
        const bool hopeless = round % 7 == 0;         // every chance 0: all passes lost
        for (int c = 0; c < AlphabetSize; ++c) {
            order[c] = (c * 5 + round) % AlphabetSize;
            chances[c] = hopeless ? 0 : chanceKinds[cases() % std::size(chanceKinds)];
            admitted[static_cast<std::size_t>(c)] = cases() % admitEvery == 0;
        }
        const int passes = round % 5 == 0 ? 1 + RetryRounds : 1 + static_cast<int>(cases() % 3);
        const RankedCandidates candidates(order, TableRule{chances, admitted});
        ASSERT_EQ(detail::DrawRanked(candidates, passes, blocks),
                  detail::DrawRanked(candidates, passes, single))
            << "round " << round;
        ASSERT_EQ(blocks.Next(1000000), single.Next(1000000)) << "draws made, round " << round;
    }
}

// The pickers gather their candidates as they walk, or take them from
// tables: the same letters and draws from every previous letter, marked or
// not.
TEST(RankedDrawsTest, TablesPickWhatTheWalkPicks) {
    std::mt19937 weights(5);
    NameModel model;
    for (int i = 0; i < AlphabetSize; ++i) {
        model.LetterClass[i] = LetterClassDigits[i] - '0';
        model.FirstLetterRate[i] = static_cast<std::int32_t>(weights() % 8) - 2;
        model.LastLetterRate[i] = static_cast<std::int32_t>(weights() % 30) - 5;
        model.FirstOrder[i] = (i * 7) % AlphabetSize;
        for (int j = 0; j < AlphabetSize; ++j) {
            model.FollowMatrix[i][j] = static_cast<std::int32_t>(weights() % 12) - 6;
            model.FollowOrder[i][j] = (j * 11 + i) % AlphabetSize;
        }
    }
    model.LongMarkRate = 40;
    const PickTables tables(model);
    MersenneRandom walked(3);
    MersenneRandom tabled(3);
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(PickFirstLetter(model, walked).Index,
                  PickFirstLetter(model, tabled, &tables).Index);
        for (int index = 0; index < AlphabetSize; ++index) {
            const LetterPick previous = PickOf(model, index);
            for (const bool marked : {false, true}) {
                EXPECT_EQ(PickNextLetter(model, previous, marked, walked).Index,
                          PickNextLetter(model, previous, marked, tabled, &tables).Index)
                    << index << " " << marked;
                EXPECT_EQ(PickLastLetter(model, previous, marked, walked).Index,
                          PickLastLetter(model, previous, marked, tabled, &tables).Index)
                    << index << " " << marked;
            }
        }
        ASSERT_EQ(walked.Next(1000000), tabled.Next(1000000)) << "round " << round;
    }
}

}  // namespace
}  // namespace kanaforge
