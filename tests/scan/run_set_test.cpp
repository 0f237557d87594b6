// The scanner's set of distinct runs: duplicates refused, the runs given back
// in the order they came (lengths of one to three length bytes), and merges
// that keep every run once.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scan/RunSet.h"

namespace kanaforge {
namespace {

std::vector<std::string> RunsOf(const RunSet& set) {
    std::vector<std::string> runs;
    set.ForEach([&](std::string_view run) { runs.emplace_back(run); });
    return runs;
}

// Runs whose lengths need one, two and three bytes in the arena, and runs
// that differ only in their last byte or only in their length.
std::vector<std::string> SampleRuns() {
    std::vector<std::string> runs;
    for (const std::size_t length : {1, 2, 127, 128, 129, 16383, 16384, 70000}) {
        runs.push_back(std::string(length, '\xB1'));
        runs.push_back(std::string(length - 1, '\xB1') + '\xB2');
    }
    return runs;
}

TEST(RunSetTest, KeepsEachRunOnceInTheOrderAdded) {
    RunSet set;
    const std::vector<std::string> runs = SampleRuns();
    for (const std::string& run : runs) set.Insert(run);
    for (const std::string& run : runs) set.Insert(run);
    set.Insert("");
    EXPECT_EQ(set.Size(), runs.size());
    EXPECT_EQ(RunsOf(set), runs);
}

// Enough runs for the table to grow many times, merged both ways.
TEST(RunSetTest, MergesKeepEveryRunOnce) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (int i = 0; i < 60000; ++i) {
        const std::string run = "\x83\x41" + std::to_string(i);
        if (i < 40000) first.push_back(run);
        if (i >= 20000) second.push_back(run);
    }
    RunSet a;
    RunSet b;
    for (const std::string& run : first) a.Insert(run);
    for (const std::string& run : second) b.Insert(run);

    RunSet copied;
    copied.InsertAll(a);
    copied.InsertAll(b);
    std::vector<std::string> expected = first;
    expected.insert(expected.end(), second.begin() + 20000, second.end());
    EXPECT_EQ(RunsOf(copied), expected);

    RunSet moved;
    moved.InsertAll(std::move(a));  // taken whole
    moved.InsertAll(std::move(b));
    EXPECT_EQ(RunsOf(moved), expected);
    EXPECT_EQ(moved.Size(), 60000u);
    EXPECT_EQ(a.Size(), 0u);
    EXPECT_EQ(b.Size(), 0u);
    a.Insert("x");  // a set given away is empty and usable
    EXPECT_EQ(RunsOf(a), std::vector<std::string>{"x"});
}

// Runs filed a batch at a time give what Insert gives one by one: batches
// holding the same run twice, runs held already, an empty run and a long
// run among short ones, and more runs than one batch files at once.
TEST(RunSetTest, BatchesKeepEachRunOnceInTheOrderAdded) {
    std::vector<std::string> runs = SampleRuns();
    runs.push_back(std::string(RunSet::LongRunBytes, '\xB3'));
    for (int i = 0; i < 40; ++i) runs.push_back("\x83\x41" + std::to_string(i % 25));
    runs.insert(runs.begin() + 3, "");
    RunSet oneByOne;
    for (const std::string& run : runs) oneByOne.Insert(run);
    RunSet batched;
    const std::vector<std::string_view> views(runs.begin(), runs.end());
    batched.InsertBatch(views);
    batched.InsertBatch(std::span(views).first(20));
    EXPECT_EQ(batched.Size(), oneByOne.Size());
    EXPECT_EQ(RunsOf(batched), RunsOf(oneByOne));

    RunSet viaBatch;
    RunBatch waiting(viaBatch);
    for (const std::string& run : runs) waiting.Add(run);
    waiting.File();
    EXPECT_EQ(RunsOf(viaBatch), RunsOf(oneByOne));
}

TEST(RunSetTest, ReserveKeepsTheRuns) {
    RunSet set;
    const std::vector<std::string> runs = SampleRuns();
    for (const std::string& run : runs) set.Insert(run);
    set.Reserve(100000);
    for (const std::string& run : runs) set.Insert(run);
    EXPECT_EQ(RunsOf(set), runs);
}

// Runs of a megabyte or more are kept apart and moved in whole: they come
// after the shorter runs, each once, however they are added and merged.
TEST(RunSetTest, LongRunsAreKeptOnceAfterTheShortOnes) {
    const std::string longRun(RunSet::LongRunBytes, '\xB1');
    const std::string otherLongRun = longRun + '\xB2';
    RunSet set;
    set.Insert(longRun);
    set.Insert("ab");
    CarriedRun moved(otherLongRun);
    set.InsertMoved(std::move(moved));
    EXPECT_TRUE(moved.Empty());  // taken whole
    CarriedRun again(longRun);
    set.InsertMoved(std::move(again));
    set.Insert(otherLongRun);
    const std::vector<std::string> expected{"ab", longRun, otherLongRun};
    EXPECT_EQ(set.Size(), 3u);
    EXPECT_EQ(RunsOf(set), expected);

    RunSet other;
    other.Insert("cd");
    other.Insert(longRun);
    RunSet copied;
    copied.InsertAll(set);
    copied.InsertAll(other);
    EXPECT_EQ(RunsOf(copied), (std::vector<std::string>{"ab", "cd", longRun, otherLongRun}));
    RunSet merged;
    merged.Insert("cd");
    merged.InsertAll(std::move(set));
    EXPECT_EQ(RunsOf(merged), (std::vector<std::string>{"cd", "ab", longRun, otherLongRun}));
    EXPECT_EQ(merged.Size(), 4u);
}

// The words of long runs, converted by a scanner: each once, by its bytes
// (two words with one hash stay two), kept through merges both ways, and
// taken out whole.
TEST(RunSetTest, WordsOfLongRunsAreKeptOnce) {
    const auto word = [](char last, std::uint64_t hash) {
        return KeyedWord{std::string(100000, '\x83') + last, WordKey{hash, true}};
    };
    const auto wordsOf = [](const RunSet& set) {
        std::vector<std::string> words;
        for (const KeyedWord& held : set.Words()) words.push_back(held.word);
        return words;
    };
    RunSet set;
    set.InsertWord(word('A', 1));
    set.InsertWord(word('B', 1));  // the same hash, other bytes
    set.InsertWord(word('A', 1));
    set.Insert("ab");
    EXPECT_EQ(set.Size(), 3u);
    EXPECT_EQ(RunsOf(set), std::vector<std::string>{"ab"});
    const std::vector<std::string> both{word('A', 1).word, word('B', 1).word};
    EXPECT_EQ(wordsOf(set), both);

    RunSet other;
    other.InsertWord(word('B', 1));
    other.InsertWord(word('C', 2));
    const std::vector<std::string> all{word('A', 1).word, word('B', 1).word, word('C', 2).word};
    RunSet copied;
    copied.InsertAll(set);
    copied.InsertAll(other);
    EXPECT_EQ(wordsOf(copied), all);
    EXPECT_EQ(copied.Size(), 4u);
    RunSet merged;
    merged.InsertAll(std::move(set));  // taken whole
    merged.InsertAll(std::move(other));
    EXPECT_EQ(wordsOf(merged), all);
    merged.InsertWord(word('C', 2));  // the index came along
    EXPECT_EQ(merged.Size(), 4u);

    const std::vector<KeyedWord> taken = merged.TakeWords();
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(merged.Size(), 1u);
    EXPECT_TRUE(merged.Words().empty());
    merged.InsertWord(word('A', 1));  // nothing of the taken words is left behind
    EXPECT_EQ(merged.Size(), 2u);
}

}  // namespace
}  // namespace kanaforge
