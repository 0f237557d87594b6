#include "scan/RunSet.h"

#include <cstring>
#include <limits>

namespace kanaforge {
namespace {

constexpr std::size_t InitialSlots = 64;
constexpr std::uint64_t MixFactor = 0xFF51AFD7ED558CCDULL;

std::uint64_t Mix(std::uint64_t h) {
    h *= MixFactor;
    return h ^ (h >> 32);
}

std::uint64_t Load64(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

std::uint64_t Load32(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// A fast hash of short byte strings: eight bytes at a time, the last (partial)
// word read as overlapping loads so that no byte is read outside the string.
std::uint64_t HashBytes(std::string_view bytes) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::uint64_t h = Mix(n ^ 0x9E3779B97F4A7C15ULL);
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 < n; i += 8) h = Mix(h ^ Load64(p + i));
        h = Mix(h ^ Load64(p + n - 8));
    } else if (n >= 4) {
        h = Mix(h ^ (Load32(p) | (Load32(p + n - 4) << 32)));
    } else if (n > 0) {
        const auto byte = [p](std::size_t k) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[k])); };
        h = Mix(h ^ (byte(0) | (byte(n / 2) << 8) | (byte(n - 1) << 16)));
    }
    return h ^ (h >> 29);
}

bool SameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 < n; i += 8) {
            if (Load64(a + i) != Load64(b + i)) return false;
        }
        return Load64(a + n - 8) == Load64(b + n - 8);
    }
    return std::memcmp(a, b, n) == 0;
}

}  // namespace

RunSet::RunSet() : slots_(InitialSlots) {}

bool RunSet::Matches(const Slot& slot, std::uint32_t hash, std::string_view run) const {
    return slot.hash == hash && slot.length == run.size() &&
           SameBytes(bytes_.data() + slot.offset, run.data(), run.size());
}

void RunSet::Insert(std::string_view run) {
    if (run.empty()) return;
    if (run.size() > std::numeric_limits<std::uint32_t>::max()) {
        InsertHuge(run);
        return;
    }
    const std::uint64_t fullHash = HashBytes(run);
    const auto hash = static_cast<std::uint32_t>(fullHash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = fullHash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.length == 0) {
            slot = Slot{hash, static_cast<std::uint32_t>(run.size()), bytes_.size()};
            bytes_.append(run);
            if (++size_ * 4 > slots_.size() * 3) Grow();
            return;
        }
        if (Matches(slot, hash, run)) return;
    }
}

void RunSet::InsertHuge(std::string_view run) {
    for (const std::string& held : hugeRuns_) {
        if (held == run) return;
    }
    hugeRuns_.emplace_back(run);
    ++size_;
}

void RunSet::InsertAll(const RunSet& other) {
    other.ForEach([this](std::string_view run) { Insert(run); });
}

// Doubles the table. The low bits that picked a slot are gone with the
// slots, so every run is hashed again.
void RunSet::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.length == 0) continue;
        const std::uint64_t fullHash = HashBytes(std::string_view(bytes_).substr(slot.offset, slot.length));
        std::size_t i = fullHash & mask;
        while (slots_[i].length != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace kanaforge
