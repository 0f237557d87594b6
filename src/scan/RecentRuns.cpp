#include "scan/RecentRuns.h"

#include <algorithm>

namespace kanaforge {
namespace {

// 32 sets of 64 bytes to start with, or fewer when the table may hold no
// more.
constexpr std::size_t InitialSets = 32;
// The table grows eightfold once this many times its entries in runs have
// missed it since it last grew.
constexpr std::size_t MissesPerEntryToGrow = 2;

}  // namespace

RecentRuns::RecentRuns(std::size_t mostSets)
    : sets_(std::min(InitialSets, mostSets)), mask_(sets_.size() - 1), mostSets_(mostSets) {}

void RecentRuns::Remember(const Key& key) {
    if (++misses_ > Entries() * MissesPerEntryToGrow && sets_.size() < mostSets_) {
        // What the small table held is let go: the runs come back soon.
        const std::size_t sets = std::min(sets_.size() * 8, mostSets_);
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
