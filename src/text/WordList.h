// The sorted, duplicate-free word list used for the corpus, the words of one
// file, the extraction list and selection files, and the one collation they
// all share: case-insensitive, otherwise Shift-JIS byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/HugePages.h"

namespace kanaforge {

// Three-way comparison of two Shift-JIS strings. Case is folded per
// character: one-byte a-z and two-byte ａ-ｚ (0x8281..0x829A) compare as their
// capitals; the second byte of a two-byte character is never folded.
// Otherwise bytes compare as unsigned values; a prefix sorts first.
int CompareWords(std::string_view a, std::string_view b);

struct WordLess {
    bool operator()(std::string_view a, std::string_view b) const { return CompareWords(a, b) < 0; }
};

// What a word list files a word under: the hash of the word's case-folded
// bytes, and whether folding leaves the word as it is.
struct WordKey {
    std::uint64_t hash = 0;
    bool plain = true;
};

// Works out a word's key while the word is still being written, a stretch
// at a time, so that a long word is read while each stretch is still in
// the cache rather than once more from memory when it is whole.
class WordKeyBuilder {
public:
    WordKeyBuilder();
    // For a word known to have no character that case folding changes
    // (no a-z, no two-byte character led by 0x82), as the full-width form of
    // a katakana run never has: the word is only hashed.
    static WordKeyBuilder ForUnfoldableWord();
    // written: the bytes of the word written so far, which begin with
    // those of the call before.
    void Advance(std::string_view written);
    // The key of word, all of it written.
    WordKey Finish(std::string_view word);

private:
    bool checkFolding_ = true;
    std::size_t checked_ = 0;  // bytes checked for characters that fold
    bool beginsWithSecondByte_ = false;
    bool plain_ = true;
    std::uint64_t hash_;  // over the blocks of 16 bytes hashed so far
    std::size_t hashedBlocks_ = 0;
};

// Words in ascending CompareWords order; adding a word that compares equal
// to one already held leaves the list unchanged. Adding is fast for
// millions of words: added words wait unsorted until Sort() puts them in
// order, once, so a list is filled first and then sorted and read. No const
// member changes the list, so a const list can be read from several threads.
class WordList {
public:
    // Returns false when an equal word is already held. The word is held at
    // once (Contains, Size) and listed by Words() after the next Sort().
    bool Add(std::string_view word);
    // Add, keeping word's own storage when it is added.
    bool AddMoved(std::string&& word);
    // Add and AddMoved with the word's key from a WordKeyBuilder.
    bool Add(std::string_view word, WordKey key);
    bool AddMoved(std::string&& word, WordKey key);
    // Adds the words in order, as Add does one by one. Faster for many
    // words: each word's place in the table is looked up in memory while
    // the words after it are hashed, instead of one wait per word.
    void AddAll(const std::vector<std::string>& words);
    // AddAll, keeping the storage of each word it adds; words keeps the
    // words it did not add and moved-from strings.
    void AddAllMoved(std::vector<std::string>& words);
    // Makes room for count words in all, so that adding up to that many
    // does not grow the table on the way.
    void Reserve(std::size_t count);
    // Puts the words added since the last Sort() in order.
    void Sort();
    void Clear();
    bool Contains(std::string_view word) const;
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    bool IsSorted() const { return pending_.empty(); }
    // The words in ascending order. Throws std::logic_error when words were
    // added since the last Sort().
    const std::vector<std::string>& Words() const;

private:
    // The word at position i of sorted_ followed by pending_.
    std::string_view WordAt(std::size_t i) const;
    // The slot of the table holding a word equal to word, or the empty slot
    // where it belongs.
    std::size_t FindSlot(std::string_view word, std::uint64_t hash) const;
    void RebuildTable(std::size_t slotCount);
    std::optional<std::size_t> SlotForNew(std::string_view word, std::uint64_t hash);
    detail::HugePageVector<std::uint32_t> PendingOrder() const;
    template <typename Batch, typename Keep>
    void AddBatch(Batch& words, Keep keep);

    // Words already in order, and words added since the last Sort().
    std::vector<std::string> sorted_;
    std::vector<std::string> pending_;
    // For each pending word, whether case folding leaves it as it is.
    std::vector<bool> pendingPlain_;
    // Open-addressing hash table over the case-folded words: a slot holds
    // the high half of the word's hash and, in its low half, 1 + the word's
    // position in sorted_ followed by pending_ (0 = empty slot). Rebuilt
    // when it fills up and when Sort() moves the pending words into order.
    detail::HugePageVector<std::uint64_t> slots_;
};

}  // namespace kanaforge
