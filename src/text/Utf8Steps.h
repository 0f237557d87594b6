// Decoding UTF-8 one step at a time, by the rules ICU's decoder counts
// invalid sequences by: overlong forms, surrogates and code points past
// U+10FFFF are invalid, and an invalid sequence is the longest start of a
// well-formed sequence that breaks off, or else one byte.
#pragma once

#include <cstddef>

namespace kanaforge::detail {

enum class Utf8StepKind { Valid, Invalid, Cut };

// A whole character, an invalid sequence, or a well-formed start that the
// end of the bytes cuts off; length bytes in each case.
struct Utf8Step {
    std::size_t length;
    Utf8StepKind kind;
};

inline bool IsUtf8Trail(unsigned char b) { return (b & 0xC0) == 0x80; }

// The step at p, which is before end.
inline Utf8Step DecodeUtf8Step(const unsigned char* p, const unsigned char* end) {
    const unsigned lead = p[0];
    std::size_t need = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80) return {1, Utf8StepKind::Valid};
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return {1, Utf8StepKind::Invalid};
    }
    for (std::size_t k = 1; k < need; ++k) {
        if (p + k == end) return {k, Utf8StepKind::Cut};
        const unsigned char b = p[k];
        const bool fits = k == 1 ? b >= low && b <= high : IsUtf8Trail(b);
        if (!fits) return {k, Utf8StepKind::Invalid};
    }
    return {need, Utf8StepKind::Valid};
}

}  // namespace kanaforge::detail
