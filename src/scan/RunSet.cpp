#include "scan/RunSet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "text/HashBytes.h"

namespace kanaforge {
namespace {

using detail::HashBytes;
using detail::Load64;

constexpr std::size_t InitialSlots = 64;

// 64 - log2 slotCount, a power of two.
unsigned ShiftFor(std::size_t slotCount) {
    return 64 - static_cast<unsigned>(std::countr_zero(slotCount));
}

// Appends length seven bits a byte, low bits first; the high bit of a byte
// says another one follows.
void AppendLength(detail::HugePageString& arena, std::size_t length) {
    while (length >= 0x80) {
        arena += static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    arena += static_cast<char>(length);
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

void RunBatch::Add(std::string_view run) {
    waiting_[count_++] = run;
    if (count_ == waiting_.size()) File();
}

void RunBatch::File() {
    runs_.InsertBatch(std::span<const std::string_view>(waiting_.data(), count_));
    count_ = 0;
}

RunSet::RunSet() : slots_(InitialSlots), homeShift_(ShiftFor(InitialSlots)) {}

std::string_view RunSet::RunOf(Slot slot) const {
    std::string_view arena(bytes_);
    arena.remove_prefix((slot & OffsetMask) - 1);
    const std::size_t length = TakeLength(arena);
    return arena.substr(0, length);
}

bool RunSet::Matches(Slot slot, std::uint64_t hash, std::string_view run) const {
    if ((slot >> OffsetBits) != (hash >> OffsetBits)) return false;
    const std::string_view held = RunOf(slot);
    return held.size() == run.size() && SameBytes(held.data(), run.data(), run.size());
}

void RunSet::Insert(std::string_view run) {
    if (run.empty()) return;
    if (run.size() >= LongRunBytes) {
        InsertLong(CarriedRun(run));
        return;
    }
    InsertHashed(run, HashBytes(run));
}

void RunSet::InsertHashed(std::string_view run, std::uint64_t hash) {
    // Room for the run and its length, with offsets that fit a slot.
    if (bytes_.size() + run.size() + 10 >= OffsetMask) {
        InsertOverflow(run);
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = HomeOf(hash);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot == 0) {
            slot = (hash & ~OffsetMask) | (bytes_.size() + 1);
            AppendLength(bytes_, run.size());
            bytes_.append(run);
            if (++size_ * 4 > slots_.size() * 3) Rehash(slots_.size() * 2);
            return;
        }
        if (Matches(slot, hash, run)) return;
    }
}

void RunSet::InsertBatch(std::span<const std::string_view> runs) {
    constexpr std::size_t BatchRuns = 16;
    std::array<std::uint64_t, BatchRuns> hashes{};
    while (!runs.empty()) {
        const std::span<const std::string_view> batch =
            runs.first(std::min(BatchRuns, runs.size()));
        runs = runs.subspan(batch.size());
        for (std::size_t k = 0; k < batch.size(); ++k) {
            if (batch[k].size() >= LongRunBytes) continue;
            hashes[k] = HashBytes(batch[k]);
            __builtin_prefetch(&slots_[HomeOf(hashes[k])]);
        }
        for (std::size_t k = 0; k < batch.size(); ++k) {
            if (batch[k].empty() || batch[k].size() >= LongRunBytes) {
                Insert(batch[k]);
            } else {
                InsertHashed(batch[k], hashes[k]);
            }
        }
    }
}

void RunSet::InsertMoved(CarriedRun&& run) {
    if (run.Size() >= LongRunBytes) {
        InsertLong(std::move(run));
    } else {
        Insert(run.View());
    }
}

std::uint64_t RunSet::LongRun::Hash() {
    if (!hashed) {
        hash = HashBytes(bytes.View());
        hashed = true;
    }
    return hash;
}

// A long run is compared with the long runs of its length held, by hash
// first; there is at most one for each megabyte of input.
void RunSet::InsertLong(CarriedRun&& run) {
    LongRun added{std::move(run)};
    for (LongRun& held : longRuns_) {
        if (held.bytes.Size() == added.bytes.Size() && held.Hash() == added.Hash() &&
            held.bytes.View() == added.bytes.View()) {
            return;
        }
    }
    added.bytes.ShrinkToFit();
    longRuns_.push_back(std::move(added));
    ++size_;
}

void RunSet::InsertWord(KeyedWord&& word) {
    const auto [first, last] = wordsByHash_.equal_range(word.key.hash);
    for (auto held = first; held != last; ++held) {
        if (words_[held->second].word == word.word) return;
    }
    wordsByHash_.emplace(word.key.hash, words_.size());
    words_.push_back(std::move(word));
    ++size_;
}

std::vector<KeyedWord> RunSet::TakeWords() {
    size_ -= words_.size();
    wordsByHash_.clear();
    return std::exchange(words_, {});
}

// Slow, but only ever reached past a terabyte of distinct runs.
void RunSet::InsertOverflow(std::string_view run) {
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t hash = HashBytes(run);
    for (std::size_t i = HomeOf(hash); slots_[i] != 0; i = (i + 1) & mask) {
        if (Matches(slots_[i], hash, run)) return;
    }
    for (const std::string& held : overflowRuns_) {
        if (held == run) return;
    }
    overflowRuns_.emplace_back(run);
    ++size_;
}

void RunSet::InsertAll(const RunSet& other) {
    // The merged set holds at least as many runs as the larger of the two.
    Reserve(std::max(size_, other.size_));
    RunBatch batch(*this);
    other.ForEach([&batch](std::string_view run) { batch.Add(run); });
    batch.File();
    for (const KeyedWord& word : other.words_) InsertWord(KeyedWord(word));
}

void RunSet::InsertAll(RunSet&& other) {
    if (size_ == 0) {
        std::swap(slots_, other.slots_);
        std::swap(bytes_, other.bytes_);
        std::swap(overflowRuns_, other.overflowRuns_);
        std::swap(longRuns_, other.longRuns_);
        std::swap(words_, other.words_);
        std::swap(wordsByHash_, other.wordsByHash_);
        std::swap(size_, other.size_);
        std::swap(homeShift_, other.homeShift_);
    } else {
        Reserve(std::max(size_, other.size_));
        RunBatch batch(*this);
        other.ForEachShort([&batch](std::string_view run) { batch.Add(run); });
        batch.File();
        for (LongRun& run : other.longRuns_) InsertLong(std::move(run.bytes));
        for (KeyedWord& word : other.words_) InsertWord(std::move(word));
    }
    other = RunSet();
}

void RunSet::Reserve(std::size_t count) {
    std::size_t slotCount = slots_.size();
    while (count * 4 > slotCount * 3) slotCount *= 2;
    if (slotCount != slots_.size()) Rehash(slotCount);
}

void RunSet::Rehash(std::size_t slotCount) {
    if (ShiftFor(slotCount) >= OffsetBits) {
        RehashFromSlots(slotCount);
    } else {
        RehashFromArena(slotCount);
    }
}

// Files the slots anew in a table of slotCount slots, each from the high
// bits of the hash it keeps. The old slots lie in the order of their
// starts but for the few that wrapped around the end, so the new slots are
// written almost in order too: both tables are read and written as streams.
void RunSet::RehashFromSlots(std::size_t slotCount) {
    const SlotTable old = std::exchange(slots_, SlotTable(slotCount));
    homeShift_ = ShiftFor(slotCount);
    const std::size_t mask = slotCount - 1;
    for (const Slot slot : old) {
        if (slot == 0) continue;
        std::size_t i = HomeOf(slot);
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

// Files every run of the arena anew in a table of slotCount slots, for a
// table too big for the bits a slot keeps of its hash: every run is hashed
// again. The runs are read in the order they lie in the arena, one stream
// of memory, rather than in the order of the old table, which would read
// the arena at random. The slots of a batch of runs are asked for from
// memory before the first of them is filled, so that their cache misses
// overlap.
void RunSet::RehashFromArena(std::size_t slotCount) {
    constexpr std::size_t BatchRuns = 16;
    slots_ = SlotTable();  // the old table is not read: give its memory back first
    slots_ = SlotTable(slotCount);
    homeShift_ = ShiftFor(slotCount);
    const std::size_t mask = slotCount - 1;
    std::array<std::uint64_t, BatchRuns> hashes{};
    std::array<Slot, BatchRuns> filed{};
    std::size_t batched = 0;
    const auto fileBatch = [&] {
        for (std::size_t k = 0; k < batched; ++k) {
            std::size_t i = HomeOf(hashes[k]);
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = filed[k];
        }
        batched = 0;
    };
    std::string_view arena(bytes_);
    while (!arena.empty()) {
        const std::size_t offset = bytes_.size() - arena.size();
        const std::size_t length = TakeLength(arena);
        const std::uint64_t hash = HashBytes(arena.substr(0, length));
        arena.remove_prefix(length);
        __builtin_prefetch(&slots_[HomeOf(hash)]);
        hashes[batched] = hash;
        filed[batched] = (hash & ~OffsetMask) | (offset + 1);
        if (++batched == BatchRuns) fileBatch();
    }
    fileBatch();
}

}  // namespace kanaforge
