// The sorted, duplicate-free word list used for the corpus, the words of one
// file, the extraction list and selection files, and the one collation they
// all share: case-insensitive, otherwise Shift-JIS byte order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kanaforge {

// Three-way comparison of two Shift-JIS strings. Case is folded per
// character: one-byte a-z and two-byte ａ-ｚ (0x8281..0x829A) compare as their
// capitals; the second byte of a two-byte character is never folded.
// Otherwise bytes compare as unsigned values; a prefix sorts first.
int CompareWords(std::string_view a, std::string_view b);

struct WordLess {
    bool operator()(std::string_view a, std::string_view b) const {
        return CompareWords(a, b) < 0;
    }
};

// Words in ascending CompareWords order; adding a word that compares equal
// to one already held leaves the list unchanged. Adding is fast for
// millions of words.
class WordList {
public:
    // Returns false when an equal word is already held.
    bool Add(std::string_view word);
    void Clear();
    bool Contains(std::string_view word) const;
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    // The words in ascending order.
    const std::vector<std::string>& Words() const;

private:
    // The case-folded form of every word held: equal folded forms are
    // duplicates under CompareWords.
    std::unordered_set<std::string> foldedWords_;
    // Words already in order, and words added since Words() last sorted.
    mutable std::vector<std::string> sorted_;
    mutable std::vector<std::string> pending_;
};

}  // namespace kanaforge
