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
#include <array>
#include <iterator>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>

#include "text/ByteBlocks.h"
#include "text/HashBytes.h"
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

// Whether any of the eight bytes of word is a-z or 0x82, by carries that
// stay within each byte.
bool AnyFoldableByte(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    const std::uint64_t low7 = word & (Ones * 0x7F);
    // The high bit of a byte is set when its low seven bits are above 0x60
    // and below 0x7B and its own high bit is clear.
    const std::uint64_t letters =
        (Ones * (0x7F + 0x7B) - low7) & ~word & (low7 + Ones * (0x7F - 0x60));
    const std::uint64_t xored = word ^ (Ones * FullWidthLatinLead);
    const std::uint64_t leads = (xored - Ones) & ~xored;
    return ((letters | leads) & Highs) != 0;
}

// Whether text has a byte that may start a character folding changes: a-z
// or 0x82, the lead byte of ａ-ｚ. Eight bytes at a time, so that a long
// word is checked at the speed of memory; second bytes of two-byte
// characters count too, so the answer may be yes where nothing folds.
bool HasFoldableByte(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        if (AnyFoldableByte(detail::Load64(text.data() + i))) return true;
    }
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >= 'a' && b <= 'z') || b == FullWidthLatinLead) return true;
    }
    return false;
}

// Whether folding may change the characters of text that begin at or after
// from, a character start.
bool MayFoldFrom(std::string_view text, std::size_t from) {
    if (!HasFoldableByte(text.substr(from))) return false;
    for (std::size_t i = from; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == FullWidthLatinLead || (b >= 'a' && b <= 'z')) return true;
        i += IsLeadByte(b) ? 2 : 1;
    }
    return false;
}

#if KANAFORGE_BYTE_BLOCKS
// The bytes a-z and 0x82 of a block.
std::uint64_t FoldableByteMask(const unsigned char* p) {
    return detail::BlockMask(p, [](__m128i x) {
        return _mm_or_si128(detail::InRange(x, ByteRange{'a', 'z'}),
                            detail::Equal(x, FullWidthLatinLead));
    });
}
#endif

// Whether folding may change text: it has a character a-z, or a two-byte
// character with lead byte 0x82 (ａ-ｚ among them). Long text is checked 64
// bytes at a time, with the characters' starts worked out from the lead
// bytes, so that a word of a long run costs little more than reading it;
// the check goes a stretch at a time, so that a caller can read each
// stretch again while it is in the cache.
class FoldCheck {
public:
    explicit FoldCheck(std::string_view text) : text_(text) {}
    // Goes on over text (which may have grown) from where an earlier check
    // of its beginning stopped.
    FoldCheck(std::string_view text, std::size_t checked, bool beginsWithSecondByte)
        : text_(text), pos_(checked), beginsWithSecondByte_(beginsWithSecondByte) {}

    // Checks the whole blocks before end, from where the last check
    // stopped; true when one of them has a character folding may change.
    bool CheckBlocks(std::size_t end) {
#if KANAFORGE_BYTE_BLOCKS
        const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
        for (; pos_ + detail::ByteBlockSize <= end; pos_ += detail::ByteBlockSize) {
            std::uint64_t leadValues =
                detail::BlockMask(bytes + pos_, [](__m128i x) { return detail::LeadValues(x); });
            if (beginsWithSecondByte_) leadValues &= ~std::uint64_t{1};
            const std::uint64_t leads = detail::CharacterLeads(leadValues);
            std::uint64_t starts = ~(leads << 1);
            if (beginsWithSecondByte_) starts &= ~std::uint64_t{1};
            if ((FoldableByteMask(bytes + pos_) & starts) != 0) return true;
            beginsWithSecondByte_ = (leads >> 63) != 0;
        }
#else
        (void)end;
#endif
        return false;
    }

    // Checks the rest of the text one character at a time.
    bool CheckRest() const {
        const std::size_t from = pos_ + (beginsWithSecondByte_ ? 1 : 0);
        return from < text_.size() && MayFoldFrom(text_, from);
    }

    // Where the next check starts: the bytes before it are checked.
    std::size_t Checked() const { return pos_; }
    bool BeginsWithSecondByte() const { return beginsWithSecondByte_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool beginsWithSecondByte_ = false;  // byte pos_ is the second byte of a character
};

bool MayFold(std::string_view text) {
    FoldCheck check(text);
    return check.CheckBlocks(text.size()) || check.CheckRest();
}

std::string FoldCase(std::string_view text) {
    if (!MayFold(text)) return std::string(text);
    std::string folded;
    folded.reserve(text.size());
    FoldedBytes bytes(text);
    while (!bytes.AtEnd()) folded += static_cast<char>(bytes.Next());
    return folded;
}

// The hash the tables file words under: HashBytes' blocks and last piece,
// with the size mixed in last rather than first, so that a word can be
// hashed while it is still being written.
std::uint64_t WordHash(std::string_view bytes) {
    const std::size_t blocks = detail::HashBlockCount(bytes.size());
    const std::uint64_t h = detail::HashBlocks(detail::HashStart(0), bytes.data(), blocks);
    return detail::HashTail(h ^ bytes.size(), bytes.data() + 16 * blocks,
                            bytes.size() - 16 * blocks);
}

// The key of a word, checked and hashed a stretch at a time, each stretch
// hashed while it is still in the cache: the word is read from memory once.
WordKey KeyOf(std::string_view word) {
    constexpr std::size_t Stretch = 16384;
    WordKeyBuilder key;
    for (std::size_t end = Stretch; end < word.size(); end += Stretch)
        key.Advance(word.substr(0, end));
    return key.Finish(word);
}

std::uint64_t FoldedHash(std::string_view word) { return KeyOf(word).hash; }

// Bytes of the folded word, the first one highest; zeros past its end.
std::uint64_t FoldedBytesAt(FoldedBytes& bytes, int count) {
    std::uint64_t value = 0;
    for (int k = 0; k < count; ++k) value = (value << 8) | (bytes.AtEnd() ? 0 : bytes.Next());
    return value;
}

// Moves the words so that position k holds the word that was at order[k],
// and returns the new position of each word. The positions are filled in
// turn: the word for position k is swapped in from where it is now, and
// the word it displaces goes where that word was. Where each word is now
// (at) and which word each position holds (held) are kept for this; the
// reads of a step are known some steps ahead and asked for early, so that
// their cache misses overlap instead of coming one after the other as they
// would along the cycles of the permutation.
detail::HugePageVector<std::uint32_t> MoveIntoOrder(
    std::vector<std::string>& words, const detail::HugePageVector<std::uint32_t>& order) {
    constexpr std::size_t StepsAhead = 16;
    const std::size_t count = words.size();
    detail::HugePageVector<std::uint32_t> at(count);
    std::iota(at.begin(), at.end(), std::uint32_t{0});
    detail::HugePageVector<std::uint32_t> held(at);
    for (std::size_t k = 0; k < count; ++k) {
        if (k + StepsAhead < count) __builtin_prefetch(&at[order[k + StepsAhead]]);
        if (k + StepsAhead / 2 < count) {
            const std::uint32_t later = at[order[k + StepsAhead / 2]];
            __builtin_prefetch(&words[later]);
            __builtin_prefetch(&held[later]);
            // held may still change before then; a prefetch of the wrong
            // place only costs a read.
            __builtin_prefetch(&at[held[k + StepsAhead / 2]]);
        }
        // The positions before k hold their words: this one is at k or after.
        const std::uint32_t from = at[order[k]];
        at[order[k]] = static_cast<std::uint32_t>(k);
        if (from == k) continue;
        std::swap(words[k], words[from]);
        const std::uint32_t displaced = held[k];
        held[from] = displaced;
        at[displaced] = from;
    }
    return at;
}

// A pending word in the sort: the first eleven bytes of its folded form,
// the first one highest, in prefix and following, and its position among
// the pending words. Most words are told apart by these bytes alone,
// without a read of the words themselves.
struct SortKey {
    std::uint64_t prefix;  // bytes 0 to 7
    std::uint32_t index;
    std::uint32_t following : 24;  // bytes 8 to 10
    std::uint32_t plain : 1;       // folding changes nothing
};
static_assert(sizeof(SortKey) == 16);

constexpr int FollowingBytes = 3;

// Sorts keys by less, which orders by prefix first. A range too large for
// the cache is first spread in place over 256 buckets by the eight bits of
// its prefixes below the bits they all share (American flag sort), and
// each bucket is sorted the same way, so that the comparison sort works on
// ranges held in the cache. Every key is moved once a level, along the
// bucket fronts, which are few enough to stay in the cache too.
template <typename Less>
void SortKeys(SortKey* first, SortKey* last, Less less) {
    constexpr std::ptrdiff_t SmallRange = 4096;
    constexpr unsigned DigitBits = 8;
    constexpr std::size_t Buckets = std::size_t{1} << DigitBits;
    if (last - first <= SmallRange) {
        std::sort(first, last, less);
        return;
    }
    std::uint64_t anySet = 0;
    std::uint64_t allSet = ~std::uint64_t{0};
    for (const SortKey* key = first; key != last; ++key) {
        anySet |= key->prefix;
        allSet &= key->prefix;
    }
    const std::uint64_t differing = anySet ^ allSet;
    if (differing == 0) {  // one prefix: the words are told apart in full
        std::sort(first, last, less);
        return;
    }
    const unsigned highest = 63 - static_cast<unsigned>(__builtin_clzll(differing));
    const unsigned shift = highest >= DigitBits - 1 ? highest - (DigitBits - 1) : 0;
    const auto digit = [shift](const SortKey& key) {
        return static_cast<std::size_t>((key.prefix >> shift) & (Buckets - 1));
    };
    std::array<std::size_t, Buckets + 1> start{};
    for (const SortKey* key = first; key != last; ++key) ++start[digit(*key) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::array<std::size_t, Buckets> next{};
    std::copy(start.begin(), start.end() - 1, next.begin());
    for (std::size_t bucket = 0; bucket < Buckets; ++bucket) {
        while (next[bucket] < start[bucket + 1]) {
            SortKey& key = first[next[bucket]];
            const std::size_t belongs = digit(key);
            if (belongs == bucket) {
                ++next[bucket];
            } else {
                std::swap(key, first[next[belongs]++]);
            }
        }
    }
    for (std::size_t bucket = 0; bucket < Buckets; ++bucket) {
        SortKeys(first + start[bucket], first + start[bucket + 1], less);
    }
}

constexpr std::uint64_t SlotIndexMask = 0xFFFFFFFFu;
constexpr std::size_t FirstSlotCount = 64;

std::uint64_t TagOf(std::uint64_t hash) { return hash & ~SlotIndexMask; }
std::uint64_t MakeSlot(std::uint64_t hash, std::size_t position) {
    return TagOf(hash) | (position + 1);
}

}  // namespace

WordKeyBuilder::WordKeyBuilder() : hash_(detail::HashStart(0)) {}

WordKeyBuilder WordKeyBuilder::ForUnfoldableWord() {
    WordKeyBuilder builder;
    builder.checkFolding_ = false;
    return builder;
}

void WordKeyBuilder::Advance(std::string_view written) {
    if (!plain_ || written.empty()) return;
    if (checkFolding_) {
        FoldCheck check(written, checked_, beginsWithSecondByte_);
        if (check.CheckBlocks(written.size())) {
            plain_ = false;
            return;
        }
        checked_ = check.Checked();
        beginsWithSecondByte_ = check.BeginsWithSecondByte();
    } else {
        checked_ = written.size();
    }
    // A block is hashed once it is checked and a byte after it is written:
    // the word's last 1 to 16 bytes are hashed as its last piece.
    const std::size_t blocks = std::min(checked_, written.size() - 1) / 16;
    hash_ = detail::HashBlocks(hash_, written.data() + 16 * hashedBlocks_, blocks - hashedBlocks_);
    hashedBlocks_ = blocks;
}

WordKey WordKeyBuilder::Finish(std::string_view word) {
    if (plain_ && checkFolding_) {
        FoldCheck check(word, checked_, beginsWithSecondByte_);
        plain_ = !check.CheckBlocks(word.size()) && !check.CheckRest();
    }
    if (!plain_) return WordKey{WordHash(FoldCase(word)), false};
    const std::size_t blocks = detail::HashBlockCount(word.size());
    const std::uint64_t h =
        detail::HashBlocks(hash_, word.data() + 16 * hashedBlocks_, blocks - hashedBlocks_);
    return WordKey{
        detail::HashTail(h ^ word.size(), word.data() + 16 * blocks, word.size() - 16 * blocks),
        true};
}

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

// The words are hashed a batch at a time, each slot asked for as its hash
// is known, and then placed: the slots come from memory together.
void WordList::RebuildTable(std::size_t slotCount) {
    constexpr std::size_t BatchWords = 1024;
    slots_.assign(slotCount, 0);
    const std::size_t mask = slotCount - 1;
    std::vector<std::uint64_t> hashes(std::min(Size(), BatchWords));
    for (std::size_t first = 0; first < Size(); first += BatchWords) {
        const std::size_t count = std::min(BatchWords, Size() - first);
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = FoldedHash(WordAt(first + k));
            __builtin_prefetch(&slots_[hashes[k] & mask]);
        }
        for (std::size_t k = 0; k < count; ++k) {
            slots_[FindSlot(WordAt(first + k), hashes[k])] = MakeSlot(hashes[k], first + k);
        }
    }
}

// The slot where word belongs when it is new, or nothing when an equal
// word is held; hash is its FoldedHash.
std::optional<std::size_t> WordList::SlotForNew(std::string_view word, std::uint64_t hash) {
    // At most half the slots are used, so every probe ends at an empty slot.
    if (slots_.empty() || 2 * (Size() + 1) > slots_.size()) {
        RebuildTable(std::max(FirstSlotCount, 2 * slots_.size()));
    }
    const std::size_t slot = FindSlot(word, hash);
    if (slots_[slot] != 0) return std::nullopt;
    return slot;
}

bool WordList::Add(std::string_view word) { return Add(word, KeyOf(word)); }

bool WordList::Add(std::string_view word, WordKey key) {
    const auto slot = SlotForNew(word, key.hash);
    if (!slot) return false;
    slots_[*slot] = MakeSlot(key.hash, Size());
    pending_.emplace_back(word);
    pendingPlain_.push_back(key.plain);
    return true;
}

bool WordList::AddMoved(std::string&& word) {
    const WordKey key = KeyOf(word);
    return AddMoved(std::move(word), key);
}

bool WordList::AddMoved(std::string&& word, WordKey key) {
    const auto slot = SlotForNew(word, key.hash);
    if (!slot) return false;
    slots_[*slot] = MakeSlot(key.hash, Size());
    pending_.push_back(std::move(word));
    pendingPlain_.push_back(key.plain);
    return true;
}

// Hashes the words a batch at a time, asking for each one's slot as it
// goes, so that the slots are on their way from memory while the next words
// are hashed, and still in the cache when the batch's words are then added
// in order. The table is made big enough first, so that no slot moves in
// between.
template <typename Batch, typename Keep>
void WordList::AddBatch(Batch& words, Keep keep) {
    constexpr std::size_t BatchWords = 1024;
    if (words.empty()) return;
    Reserve(Size() + words.size());
    const std::size_t mask = slots_.size() - 1;
    std::vector<WordKey> keys;
    keys.reserve(std::min(words.size(), BatchWords));
    for (std::size_t first = 0; first < words.size(); first += BatchWords) {
        const std::size_t end = std::min(words.size(), first + BatchWords);
        keys.clear();
        for (std::size_t i = first; i < end; ++i) {
            keys.push_back(KeyOf(words[i]));
            __builtin_prefetch(&slots_[keys.back().hash & mask]);
        }
        for (std::size_t i = first; i < end; ++i) {
            const WordKey& key = keys[i - first];
            const std::size_t slot = FindSlot(words[i], key.hash);
            if (slots_[slot] != 0) continue;
            slots_[slot] = MakeSlot(key.hash, Size());
            keep(words[i]);
            pendingPlain_.push_back(key.plain);
        }
    }
}

void WordList::AddAll(const std::vector<std::string>& words) {
    AddBatch(words, [this](const std::string& word) { pending_.push_back(word); });
}

void WordList::AddAllMoved(std::vector<std::string>& words) {
    AddBatch(words, [this](std::string& word) { pending_.push_back(std::move(word)); });
}

void WordList::Clear() {
    sorted_.clear();
    pending_.clear();
    pendingPlain_.clear();
    slots_.clear();
}

bool WordList::Contains(std::string_view word) const {
    if (slots_.empty()) return false;
    return slots_[FindSlot(word, FoldedHash(word))] != 0;
}

std::size_t WordList::Size() const { return sorted_.size() + pending_.size(); }

void WordList::Reserve(std::size_t count) {
    std::size_t slotCount = std::max(FirstSlotCount, slots_.size());
    while (2 * count > slotCount) slotCount *= 2;
    if (slotCount != slots_.size()) RebuildTable(slotCount);
    // An empty list knows how many words are coming; otherwise some of them
    // may be held already.
    if (Empty()) {
        pending_.reserve(count);
        detail::AdviseHugePages(pending_.data(), pending_.capacity() * sizeof(std::string));
        pendingPlain_.reserve(count);
    }
}

// The pending words' positions in pending_, in the collation's order. Each
// word is sorted by the first eleven bytes of its folded form, read as two
// numbers, and compared in full only where those are equal; a word that no
// folding changes is compared as plain bytes.
detail::HugePageVector<std::uint32_t> WordList::PendingOrder() const {
    if (pending_.size() == 1) return {0};
    detail::HugePageVector<SortKey> keys(pending_.size());
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        FoldedBytes bytes(std::string_view(pending_[i]).substr(0, 8 + FollowingBytes));
        const std::uint64_t prefix = FoldedBytesAt(bytes, 8);
        const auto following = static_cast<std::uint32_t>(FoldedBytesAt(bytes, FollowingBytes));
        keys[i] = SortKey{prefix, static_cast<std::uint32_t>(i), following, pendingPlain_[i]};
    }
    const auto before = [this](const SortKey& a, const SortKey& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (a.following != b.following) return a.following < b.following;
        const std::string_view left = pending_[a.index];
        const std::string_view right = pending_[b.index];
        if (a.plain && b.plain) return left.compare(right) < 0;
        return CompareWords(left, right) < 0;
    };
    // Words read back from a file of a sorted list come in order already:
    // one comparison each tells.
    if (!std::is_sorted(keys.begin(), keys.end(), before)) {
        SortKeys(keys.data(), keys.data() + keys.size(), before);
    }
    detail::HugePageVector<std::uint32_t> order(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].index;
    return order;
}

const std::vector<std::string>& WordList::Words() const {
    if (!IsSorted()) throw std::logic_error("WordList::Words: words were added since Sort()");
    return sorted_;
}

// Merges the pending words in order into sorted_. Sorting moves no word
// between the table's slots, since a slot depends on the word's hash only:
// each slot is given its word's new position instead.
void WordList::Sort() {
    if (pending_.empty()) return;
    const detail::HugePageVector<std::uint32_t> order = PendingOrder();
    detail::HugePageVector<std::uint32_t> newPosition;
    const std::size_t held = sorted_.size();
    if (held == 0) {
        newPosition = MoveIntoOrder(pending_, order);
        sorted_.swap(pending_);
    } else {
        newPosition.resize(Size());
        std::vector<std::string> merged;
        merged.reserve(held + pending_.size());
        detail::AdviseHugePages(merged.data(), merged.capacity() * sizeof(std::string));
        std::size_t s = 0;
        std::size_t p = 0;
        while (s < held || p < order.size()) {
            const bool takeSorted =
                p == order.size() || (s < held && CompareWords(sorted_[s], pending_[order[p]]) < 0);
            const std::size_t from = takeSorted ? s++ : held + order[p++];
            newPosition[from] = static_cast<std::uint32_t>(merged.size());
            merged.push_back(std::move(takeSorted ? sorted_[from] : pending_[from - held]));
        }
        sorted_.swap(merged);
    }
    pending_ = std::vector<std::string>();
    pendingPlain_ = std::vector<bool>();
    for (std::uint64_t& slot : slots_) {
        if (slot != 0)
            slot = (slot & ~SlotIndexMask) | (newPosition[(slot & SlotIndexMask) - 1] + 1);
    }
}

}  // namespace kanaforge
