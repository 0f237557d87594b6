// ToHalfWidth for many words in a row: the two-byte characters of the lead
// bytes 0x81..0x83 (katakana, hiragana, letters, digits and signs) come
// from a table made once by ToHalfWidth itself, and the result is written
// into a buffer that is kept from word to word, so that no word costs an
// allocation. Any other two-byte character sends its word through
// ToHalfWidth whole; the result is always ToHalfWidth's.
#pragma once

#include <string>
#include <string_view>

namespace kanaforge {

class HalfWidthWords {
public:
    HalfWidthWords();

    // ToHalfWidth(word), valid until the next call.
    std::string_view Convert(std::string_view word);

private:
    // The half-width form of one two-byte character: one or two bytes.
    struct Form {
        char bytes[2];
        unsigned char size;
    };
    struct Table;
    static const Table& SharedTable();

    const Table& table_;
    std::string buffer_;
};

}  // namespace kanaforge
