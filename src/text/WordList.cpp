// The word lists' collation and storage.
//
// Collation: each string is read as Shift-JIS characters and each character
// is case-folded on its own (one-byte a-z to A-Z, two-byte ａ-ｚ to Ａ-Ｚ);
// the folded byte sequences then compare as unsigned bytes. Two words are
// duplicates exactly when their folded byte sequences are equal.
//
// Storage: an open-addressing hash table over the folded words refuses
// duplicates in constant time; new words wait unsorted in pending_ and are
// sorted and merged into sorted_ by Sort(), once for a whole batch.
#include "text/WordList.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

constexpr unsigned char FullWidthLatinLead = 0x82;
constexpr unsigned char FullWidthSmallA = 0x81;      // ａ is 0x82 0x81
constexpr unsigned char FullWidthSmallZ = 0x9A;      // ｚ is 0x82 0x9A
constexpr unsigned char FullWidthCaseOffset = 0x21;  // ａ 0x8281 - Ａ 0x8260

// Reads a string as its case-folded bytes, one byte per Next(). Folding
// never changes the number of bytes.
class FoldedBytes {
public:
    explicit FoldedBytes(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    unsigned char Next() {
        const unsigned char b = static_cast<unsigned char>(text_[pos_++]);
        if (trailOf_ != 0) {
            const unsigned char lead = trailOf_;
            trailOf_ = 0;
            if (lead == FullWidthLatinLead && b >= FullWidthSmallA && b <= FullWidthSmallZ) {
                return b - FullWidthCaseOffset;
            }
            return b;
        }
        if (IsLeadByte(b)) {
            trailOf_ = b;
            return b;
        }
        if (b >= 'a' && b <= 'z') return b - ('a' - 'A');
        return b;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    unsigned char trailOf_ = 0;  // the lead byte when the next byte is its trail byte
};

std::string FoldCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    FoldedBytes bytes(text);
    while (!bytes.AtEnd()) folded += static_cast<char>(bytes.Next());
    return folded;
}

// FNV-1a over the folded bytes, with a final mix so that the low bits used
// for the slot and the high bits kept as a tag both vary.
std::uint64_t FoldedHash(std::string_view word) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    FoldedBytes bytes(word);
    while (!bytes.AtEnd()) hash = (hash ^ bytes.Next()) * 0x100000001B3u;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return hash;
}

constexpr std::uint64_t SlotIndexMask = 0xFFFFFFFFu;
constexpr std::size_t FirstSlotCount = 64;

std::uint64_t TagOf(std::uint64_t hash) { return hash & ~SlotIndexMask; }
std::uint64_t MakeSlot(std::uint64_t hash, std::size_t position) {
    return TagOf(hash) | (position + 1);
}

}  // namespace

int CompareWords(std::string_view a, std::string_view b) {
    FoldedBytes left(a);
    FoldedBytes right(b);
    while (!left.AtEnd() && !right.AtEnd()) {
        const unsigned char x = left.Next();
        const unsigned char y = right.Next();
        if (x != y) return x < y ? -1 : 1;
    }
    if (left.AtEnd() && right.AtEnd()) return 0;
    return left.AtEnd() ? -1 : 1;
}

std::string_view WordList::WordAt(std::size_t i) const {
    return i < sorted_.size() ? sorted_[i] : pending_[i - sorted_.size()];
}

std::size_t WordList::FindSlot(std::string_view word, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = slots_[slot];
        if (entry == 0) return slot;
        if (TagOf(entry) == TagOf(hash)) {
            const std::string_view held = WordAt((entry & SlotIndexMask) - 1);
            if (held.size() == word.size() && CompareWords(held, word) == 0) return slot;
        }
    }
}

void WordList::RebuildTable(std::size_t slotCount) {
    slots_.assign(slotCount, 0);
    for (std::size_t i = 0; i < Size(); ++i) {
        const std::string_view word = WordAt(i);
        const std::uint64_t hash = FoldedHash(word);
        slots_[FindSlot(word, hash)] = MakeSlot(hash, i);
    }
}

bool WordList::Add(std::string_view word) {
    // At most half the slots are used, so every probe ends at an empty slot.
    if (slots_.empty() || 2 * (Size() + 1) > slots_.size()) {
        RebuildTable(std::max(FirstSlotCount, 2 * slots_.size()));
    }
    const std::uint64_t hash = FoldedHash(word);
    const std::size_t slot = FindSlot(word, hash);
    if (slots_[slot] != 0) return false;
    slots_[slot] = MakeSlot(hash, Size());
    pending_.emplace_back(word);
    return true;
}

void WordList::Clear() {
    sorted_.clear();
    pending_.clear();
    slots_.clear();
}

bool WordList::Contains(std::string_view word) const {
    if (slots_.empty()) return false;
    return slots_[FindSlot(word, FoldedHash(word))] != 0;
}

std::size_t WordList::Size() const { return sorted_.size() + pending_.size(); }

const std::vector<std::string>& WordList::Words() const {
    if (!IsSorted()) throw std::logic_error("WordList::Words: words were added since Sort()");
    return sorted_;
}

// Sorts the pending words on their folded forms (a plain byte comparison,
// the same order as CompareWords), merges them into sorted_, and rebuilds
// the table for the new positions.
void WordList::Sort() {
    if (pending_.empty()) return;
    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(pending_.size());
    for (std::size_t i = 0; i < pending_.size(); ++i) keyed.emplace_back(FoldCase(pending_[i]), i);
    std::sort(keyed.begin(), keyed.end());
    const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
    sorted_.reserve(sorted_.size() + pending_.size());
    for (const auto& entry : keyed) sorted_.push_back(std::move(pending_[entry.second]));
    pending_.clear();
    std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end(), WordLess{});
    RebuildTable(slots_.size());
}

}  // namespace kanaforge
