#include "scan/RunSet.h"

#include <cstring>
#include <limits>

namespace kanaforge {
namespace {

constexpr std::size_t InitialSlots = 64;
inline std::uint64_t Load64(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

inline std::uint64_t Load32(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

__extension__ typedef unsigned __int128 Product;

// Multiplies two words to 128 bits and folds the halves: one multiplication
// mixes all 128 input bits.
inline std::uint64_t MixPair(std::uint64_t a, std::uint64_t b) {
    const Product product = static_cast<Product>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// A fast hash of short byte strings, sixteen bytes at a time; the last,
// partial piece is read as two overlapping loads, so no byte outside the
// string is read. Runs are mostly 4 to 16 bytes: one multiplication.
inline std::uint64_t HashBytes(std::string_view bytes) {
    constexpr std::uint64_t Seed0 = 0xA0761D6478BD642FULL;
    constexpr std::uint64_t Seed1 = 0xE7037ED1A0B428DBULL;
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    std::uint64_t h = Seed0 ^ n;
    for (; n > 16; p += 16, n -= 16) h = MixPair(Load64(p) ^ h, Load64(p + 8) ^ Seed1);
    std::uint64_t a;
    std::uint64_t b;
    if (n >= 8) {
        a = Load64(p);
        b = Load64(p + n - 8);
    } else if (n >= 4) {
        a = Load32(p);
        b = Load32(p + n - 4);
    } else {
        const auto byte = [p](std::size_t k) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(p[k]));
        };
        a = n == 0 ? 0 : (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1);
        b = 0;
    }
    return MixPair(a ^ Seed1, b ^ h);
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
