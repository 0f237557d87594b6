// The distinct raw katakana runs of a scan: an open-addressing hash set of
// byte strings kept in one arena, so that counting a run that was seen
// before costs a hash and a compare, and memory grows only with the
// distinct runs, never with the size of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanaforge {

class RunSet {
public:
    RunSet();

    // Adds run unless an equal run is held.
    void Insert(std::string_view run);
    // Adds every run of other.
    void InsertAll(const RunSet& other);
    std::size_t Size() const { return size_; }

    // Calls visit(std::string_view) for every run, in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Slot& slot : slots_) {
            if (slot.length != 0) visit(std::string_view(bytes_).substr(slot.offset, slot.length));
        }
        for (const std::string& run : hugeRuns_) visit(std::string_view(run));
    }

private:
    // 16 bytes, so that the table of a big corpus stays in the core's cache.
    struct Slot {
        std::uint32_t hash = 0;    // the hash's high half; its low bits pick the slot
        std::uint32_t length = 0;  // 0 marks an empty slot; runs are never empty
        std::uint64_t offset = 0;  // of the run's bytes in bytes_
    };

    bool Matches(const Slot& slot, std::uint32_t hash, std::string_view run) const;
    void InsertHuge(std::string_view run);
    void Grow();

    std::vector<Slot> slots_;  // a power of two in size, under 3/4 full
    std::string bytes_;        // the runs, one after the other
    std::vector<std::string> hugeRuns_;  // runs of 4 GiB or more, which a Slot cannot hold
    std::size_t size_ = 0;
};

}  // namespace kanaforge
