// A small memory, in front of a RunSet, of the short runs put in it lately.
// Most runs of a text are words it has met many times: a run found here
// costs two loads, one multiplication and a compare, where the set would
// also decode a stored length and compare bytes held elsewhere.
//
// A run of 2 to MaxBytes bytes is known exactly by its size and its bytes,
// padded with zeros to MaxBytes and held as two words, so an entry holds
// the run itself, never a digest of it: a run found here is the same run.
//
// The table has sets of two entries, each set one cache line: a new run
// takes the first entry of its set and moves the run there to the second,
// and a run found in the second moves back to the first. It starts small
// and grows while runs keep missing it, so that a short input never pays
// for the full table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "text/HashBytes.h"

namespace kanaforge {

class RecentRuns {
public:
    // The longest run held; longer runs go to the set every time.
    static constexpr std::size_t MaxBytes = 16;

    // A run as the table knows it.
    struct Key {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
    };

    // The most sets the table grows to: 2048 sets of 64 bytes (128 KiB)
    // hold the common words of a large text and stay in the core's cache
    // beside the read buffer.
    static constexpr std::size_t MostSets = 2048;

    // mostSets: a power of two, the most sets the table grows to.
    explicit RecentRuns(std::size_t mostSets = MostSets);

    // The key of run (2 to MaxBytes bytes; no byte outside it is read).
    static Key KeyOf(std::string_view run) {
        char padded[MaxBytes] = {};
        std::memcpy(padded, run.data(), run.size());
        return KeyOfReadable(std::string_view(padded, run.size()));
    }
    // KeyOf of a run (2 to MaxBytes bytes) from whose start MaxBytes bytes
    // may be read: the bytes after the run are read, then masked off.
    static Key KeyOfReadable(std::string_view run) {
        static_assert(MaxBytes == 16, "a key holds its run in two words");
        const std::size_t n = run.size();
        const detail::Product kept = ~detail::Product{0} >> (8 * (MaxBytes - n));
        Key key;
        key.head = detail::Load64(run.data()) & static_cast<std::uint64_t>(kept);
        key.tail = detail::Load64(run.data() + 8) & static_cast<std::uint64_t>(kept >> 64);
        key.size = n;
        key.hash = detail::MixPair(key.head ^ detail::HashSeed1, key.tail ^ detail::HashStart(n));
        return key;
    }

    // Whether the run of key is held.
    bool Holds(const Key& key) {
        Set& set = sets_[key.hash & mask_];
        if (set.Matches(0, key)) return true;
        if (!set.Matches(1, key)) return false;
        set.Swap();
        return true;
    }
    // Holds the run of key from now on, in place of the older run of its set.
    void Remember(const Key& key);
    // Entries in the table at present.
    std::size_t Entries() const { return 2 * sets_.size(); }

private:
    struct alignas(64) Set {
        std::uint64_t head[2] = {0, 0};
        std::uint64_t tail[2] = {0, 0};
        std::uint64_t size[2] = {0, 0};  // 0: empty, as no run held is empty

        bool Matches(int way, const Key& key) const {
            return ((head[way] ^ key.head) | (tail[way] ^ key.tail) | (size[way] ^ key.size)) == 0;
        }
        void Swap() {
            std::swap(head[0], head[1]);
            std::swap(tail[0], tail[1]);
            std::swap(size[0], size[1]);
        }
    };

    std::vector<Set> sets_;
    std::size_t mask_;
    std::size_t mostSets_;
    std::size_t misses_ = 0;  // runs remembered since the table last grew
};

}  // namespace kanaforge
