// The distinct raw katakana runs of a scan: an open-addressing hash set of
// byte strings kept in one arena, so that counting a run that was seen
// before costs a hash and a compare, and memory grows only with the
// distinct runs, never with the size of the input.
//
// The arena holds each run after its length (seven bits a byte, low bits
// first), so the runs can be walked in the order they were added. Merging
// one set into another walks it that way: walking the source table slot by
// slot instead would insert the runs in the order of their hashes, which
// piles them into long clusters in a table that uses the same hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scan/CarriedRun.h"
#include "scan/LongRunWord.h"
#include "text/HugePages.h"

namespace kanaforge {

class RunSet {
public:
    RunSet();

    // Adds run unless an equal run is held.
    void Insert(std::string_view run);
    // Adds the runs in order, as Insert does one by one, but asks for the
    // slots of all of them from memory before the first is filed, so that
    // their cache misses overlap instead of coming one after the other.
    void InsertBatch(std::span<const std::string_view> runs);
    // Insert, taking a long run's own storage (LongRunBytes or more): run is
    // then left empty.
    void InsertMoved(CarriedRun&& run);
    // Adds the word of a run of WordRunBytes or more, converted already,
    // unless an equal word is held.
    void InsertWord(KeyedWord&& word);
    // Adds every run of other.
    void InsertAll(const RunSet& other);
    // Adds every run of other and leaves other empty; takes other's storage
    // whole when this set is empty.
    void InsertAll(RunSet&& other);
    // Makes room for count runs in all without the table growing on the way.
    void Reserve(std::size_t count);
    std::size_t Size() const { return size_; }

    // Runs this long are kept apart, each in storage of its own, so that a
    // run gathered across many blocks is moved in whole instead of copied.
    static constexpr std::size_t LongRunBytes = std::size_t{1} << 20;
    // Runs this long make words long enough to be worth converting on their
    // own, while the run is still in the cache.
    static constexpr std::size_t WordRunBytes = std::size_t{64} * 1024;

    // Calls visit(std::string_view) for every run: the runs shorter than
    // LongRunBytes in the order they were added, then the long runs in the
    // order they were added. The runs held as words are not visited.
    template <typename Visit>
    void ForEach(Visit visit) const {
        ForEachShort(visit);
        for (const LongRun& run : longRuns_) visit(run.bytes.View());
    }
    // The words of the runs held as words, in the order they were added.
    const std::vector<KeyedWord>& Words() const { return words_; }
    // Takes the words out of the set, which holds none then.
    std::vector<KeyedWord> TakeWords();

private:
    // A long run is hashed only once another long run of its length comes.
    struct LongRun {
        CarriedRun bytes;
        std::uint64_t hash = 0;
        bool hashed = false;
        std::uint64_t Hash();
    };

    template <typename Visit>
    void ForEachShort(Visit visit) const {
        std::string_view arena(bytes_);
        while (!arena.empty()) {
            const std::size_t length = TakeLength(arena);
            visit(arena.substr(0, length));
            arena.remove_prefix(length);
        }
        for (const std::string& run : overflowRuns_) visit(std::string_view(run));
    }

    // A slot is 0 when empty; otherwise its high 28 bits are the high bits
    // of the run's hash and its low 36 bits are 1 + the offset of the run's
    // length in bytes_. 8 bytes, so that the table of a big corpus stays in
    // the core's cache. The high bits of the hash also pick the slot where
    // the run's probe starts, so that in a table of up to 2^28 slots a
    // slot tells its own start: the table grows by walking the old slots
    // in order and writing the new ones almost in order, with no run read
    // or hashed again.
    using Slot = std::uint64_t;
    static constexpr unsigned OffsetBits = 36;
    static constexpr std::uint64_t OffsetMask = (std::uint64_t{1} << OffsetBits) - 1;

    // The slot where the probe for a run with this hash starts.
    std::size_t HomeOf(std::uint64_t hash) const { return hash >> homeShift_; }

    // Reads the length at the front of arena and removes it from arena.
    static std::size_t TakeLength(std::string_view& arena) {
        std::size_t length = 0;
        for (unsigned shift = 0;; shift += 7) {
            const auto b = static_cast<unsigned char>(arena.front());
            arena.remove_prefix(1);
            length |= static_cast<std::size_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return length;
        }
    }

    // The run of a used slot.
    std::string_view RunOf(Slot slot) const;
    bool Matches(Slot slot, std::uint64_t hash, std::string_view run) const;
    // Insert of a run shorter than LongRunBytes whose HashBytes is hash.
    void InsertHashed(std::string_view run, std::uint64_t hash);
    void InsertOverflow(std::string_view run);
    void InsertLong(CarriedRun&& run);
    void Rehash(std::size_t slotCount);
    void RehashFromSlots(std::size_t slotCount);
    void RehashFromArena(std::size_t slotCount);

    using SlotTable = detail::HugePageVector<Slot>;

    SlotTable slots_;               // a power of two in size, under 3/4 full
    unsigned homeShift_;            // 64 - log2 of the number of slots
    detail::HugePageString bytes_;  // the runs, one after the other, each after its length
    // Runs that come once bytes_ has outgrown what a slot can address (64 GiB).
    std::vector<std::string> overflowRuns_;
    // Runs of LongRunBytes or more; few, since each takes a megabyte of input.
    std::vector<LongRun> longRuns_;
    std::vector<KeyedWord> words_;
    // The positions in words_ of the words of each hash.
    std::unordered_multimap<std::uint64_t, std::size_t> wordsByHash_;
    std::size_t size_ = 0;
};

// Runs on their way into a RunSet, filed a batch at a time by
// InsertBatch. The runs' bytes must stay where they are until they are
// filed, when the batch is full or by File(); runs still waiting when the
// batch goes are lost.
class RunBatch {
public:
    explicit RunBatch(RunSet& runs) : runs_(runs) {}

    void Add(std::string_view run);
    // Files the runs added so far.
    void File();

private:
    RunSet& runs_;
    std::array<std::string_view, 16> waiting_{};
    std::size_t count_ = 0;
};

}  // namespace kanaforge
