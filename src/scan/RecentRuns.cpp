#include "scan/RecentRuns.h"

#include <algorithm>

namespace kanaforge {
namespace {

// 32 sets of 64 bytes to start with; at most 2048 (128 KiB), which holds
// the common words of a large text and stays in the core's cache beside the
// read buffer.
constexpr std::size_t InitialSets = 32;
constexpr std::size_t MaxSets = 2048;
// The table grows eightfold once this many times its entries in runs have
// missed it since it last grew.
constexpr std::size_t MissesPerEntryToGrow = 2;

}  // namespace

RecentRuns::RecentRuns() : sets_(InitialSets), mask_(InitialSets - 1) {}

void RecentRuns::Remember(const Key& key) {
    if (++misses_ > Entries() * MissesPerEntryToGrow && sets_.size() < MaxSets) {
        // What the small table held is let go: the runs come back soon.
        const std::size_t sets = std::min(sets_.size() * 8, MaxSets);
        sets_.assign(sets, Set{});
        mask_ = sets - 1;
        misses_ = 0;
    }
    Set& set = sets_[key.hash & mask_];
    set.head[1] = set.head[0];
    set.tail[1] = set.tail[0];
    set.size[1] = set.size[0];
    set.head[0] = key.head;
    set.tail[0] = key.tail;
    set.size[0] = key.size;
}

}  // namespace kanaforge
