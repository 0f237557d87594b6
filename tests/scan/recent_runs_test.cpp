// The lookup of runs kept lately must know a run exactly: a run it holds
// is never taken for another run, whatever their hashes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "scan/RecentRuns.h"

namespace kanaforge {
namespace {

// Runs of one byte in every length (which differ in their size and in how
// far their bytes go), and the same runs with one byte changed at each
// position.
std::vector<std::string> AlikeRuns() {
    std::vector<std::string> runs;
    for (std::size_t length = 2; length <= RecentRuns::MaxBytes; ++length) {
        runs.emplace_back(length, '\xB1');
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed(length, '\xB1');
            changed[at] = '\xB2';
            runs.push_back(changed);
        }
    }
    return runs;
}

TEST(RecentRunsTest, KeysOfDifferentRunsDiffer) {
    const std::vector<std::string> runs = AlikeRuns();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RecentRuns::Key a = RecentRuns::KeyOf(runs[i]);
        EXPECT_EQ(a.size, runs[i].size());
        for (std::size_t j = i + 1; j < runs.size(); ++j) {
            const RecentRuns::Key b = RecentRuns::KeyOf(runs[j]);
            EXPECT_NE(std::tie(a.head, a.tail, a.size), std::tie(b.head, b.tail, b.size))
                << i << " and " << j;
        }
    }
}

// A run keyed where it lies, with the bytes after it read, has the key of
// the same run read alone, whatever those bytes are.
TEST(RecentRunsTest, KeyReadInPlaceIsTheKeyOfTheRunAlone) {
    for (const std::string& run : AlikeRuns()) {
        const RecentRuns::Key alone = RecentRuns::KeyOf(run);
        for (const char after : {'\0', '\xB1', '\xFF'}) {
            const std::string lying = run + std::string(RecentRuns::MaxBytes, after);
            const RecentRuns::Key inPlace =
                RecentRuns::KeyOfReadable(std::string_view(lying).substr(0, run.size()));
            EXPECT_EQ(std::tie(inPlace.head, inPlace.tail, inPlace.size, inPlace.hash),
                      std::tie(alone.head, alone.tail, alone.size, alone.hash))
                << run.size() << " bytes, then " << static_cast<int>(after);
        }
    }
}

// Keys made to share one hash meet in one set of two entries: the set
// holds the two runs used last, and each only as itself. The runs of 8, 9
// and 10 bytes of 0xB1 differ in their size alone.
TEST(RecentRunsTest, SetHoldsTheTwoRunsUsedLast) {
    const auto keyOf = [](std::size_t length) {
        RecentRuns::Key key = RecentRuns::KeyOf(std::string(length, '\xB1'));
        key.hash = 5;
        return key;
    };
    const RecentRuns::Key a = keyOf(8);
    const RecentRuns::Key b = keyOf(9);
    const RecentRuns::Key c = keyOf(10);
    const RecentRuns::Key d = keyOf(11);
    RecentRuns recent;
    EXPECT_FALSE(recent.Holds(a));
    recent.Remember(a);
    EXPECT_TRUE(recent.Holds(a));
    EXPECT_FALSE(recent.Holds(b));
    recent.Remember(b);
    EXPECT_TRUE(recent.Holds(b));
    EXPECT_TRUE(recent.Holds(a));  // a is used last now
    EXPECT_FALSE(recent.Holds(c));
    recent.Remember(c);  // takes b's place
    EXPECT_TRUE(recent.Holds(c));
    EXPECT_TRUE(recent.Holds(a));
    EXPECT_FALSE(recent.Holds(b));
    recent.Remember(d);  // takes c's place
    EXPECT_TRUE(recent.Holds(d));
    EXPECT_TRUE(recent.Holds(a));
    EXPECT_FALSE(recent.Holds(c));
}

// Offers count distinct runs that keep missing the table; each is held
// right after it is remembered.
void MissMany(RecentRuns& recent, unsigned count) {
    for (unsigned k = 0; k < count; ++k) {
        std::string run = "\x83\x41\x83\x41";
        for (unsigned v = k; v != 0; v /= 0x50) run += static_cast<char>(0x40 + v % 0x50);
        const RecentRuns::Key key = RecentRuns::KeyOf(run);
        if (!recent.Holds(key)) recent.Remember(key);
        EXPECT_TRUE(recent.Holds(key));
    }
}

// The table grows while runs keep missing it and forgets what it held then;
// a run remembered after that is held. It grows up to the most sets it was
// given (two entries a set), and no further.
TEST(RecentRunsTest, GrowsWhileRunsMissItUpToItsMostSets) {
    RecentRuns recent;
    const std::size_t first = recent.Entries();
    MissMany(recent, 100000);
    EXPECT_GT(recent.Entries(), first);
    EXPECT_EQ(recent.Entries(), 2 * RecentRuns::MostSets);
    for (const std::size_t most : {std::size_t{16}, std::size_t{1024}}) {
        RecentRuns capped(most);
        MissMany(capped, 100000);
        EXPECT_EQ(capped.Entries(), 2 * most) << most;
    }
}

}  // namespace
}  // namespace kanaforge
