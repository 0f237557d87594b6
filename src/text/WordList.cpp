// The word lists' collation and storage.
//
// Collation: each string is read as Shift-JIS characters and each character
// is case-folded on its own (one-byte a-z to A-Z, two-byte ａ-ｚ to Ａ-Ｚ);
// the folded byte sequences then compare as unsigned bytes. Two words are
// duplicates exactly when their folded byte sequences are equal, so the list
// keeps the folded form of every word in a hash set to refuse duplicates in
// constant time, and sorts the words added since the last read only when the
// words are asked for.
#include "text/WordList.h"

#include <algorithm>

#include "text/ShiftJis.h"

namespace kanaforge {
namespace {

constexpr unsigned char FullWidthLatinLead = 0x82;
constexpr unsigned char FullWidthSmallA = 0x81;  // ａ is 0x82 0x81
constexpr unsigned char FullWidthSmallZ = 0x9A;  // ｚ is 0x82 0x9A
constexpr unsigned char FullWidthCaseOffset = 0x21;  // ａ 0x8281 - Ａ 0x8260

// Reads a string as its case-folded bytes, one byte per Next().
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

bool WordList::Add(std::string_view word) {
    if (!foldedWords_.insert(FoldCase(word)).second) return false;
    pending_.emplace_back(word);
    return true;
}

void WordList::Clear() {
    foldedWords_.clear();
    sorted_.clear();
    pending_.clear();
}

bool WordList::Contains(std::string_view word) const {
    return foldedWords_.count(FoldCase(word)) != 0;
}

std::size_t WordList::Size() const { return foldedWords_.size(); }

const std::vector<std::string>& WordList::Words() const {
    if (!pending_.empty()) {
        std::sort(pending_.begin(), pending_.end(), WordLess{});
        const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
        sorted_.insert(sorted_.end(), std::make_move_iterator(pending_.begin()),
                       std::make_move_iterator(pending_.end()));
        std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end(), WordLess{});
        pending_.clear();
    }
    return sorted_;
}

}  // namespace kanaforge
