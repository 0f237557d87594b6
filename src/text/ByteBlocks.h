// Sixty-four bytes of text at a time: which bytes have a value of a class,
// and which begin Shift-JIS characters. Bit k of a mask stands for byte k of
// the block. SSE2 on x86-64; elsewhere callers take their byte-at-a-time
// path (KANAFORGE_BYTE_BLOCKS is 0). Where KANAFORGE_BYTE_BLOCKS_AVX2 is 1,
// the 32-byte forms are there for code that the processor's AVX2 is chosen
// for at run time; the build itself targets plain x86-64.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/ShiftJis.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define KANAFORGE_BYTE_BLOCKS 1
#else
#define KANAFORGE_BYTE_BLOCKS 0
#endif

#if KANAFORGE_BYTE_BLOCKS && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KANAFORGE_BYTE_BLOCKS_AVX2 1
#else
#define KANAFORGE_BYTE_BLOCKS_AVX2 0
#endif

namespace kanaforge::detail {

inline constexpr std::size_t ByteBlockSize = 64;

// The lead bytes that begin a character, given that byte 0 begins one and
// lead holds the bytes with a lead-byte value. In a stretch of lead-byte
// values that begins at a, the bytes a, a+2, ... begin characters and the
// others are second bytes: a stretch takes the parity of its first byte.
// Adding the stretch-start bits of even positions to the stretches clears
// exactly the stretches that begin on an even position.
inline std::uint64_t CharacterLeads(std::uint64_t lead) {
    constexpr std::uint64_t EvenBits = 0x5555555555555555ULL;
    const std::uint64_t stretchStarts = lead & ~(lead << 1);
    const std::uint64_t evenStretches = lead & ~(lead + (stretchStarts & EvenBits));
    const std::uint64_t oddStretches = lead & ~evenStretches;
    return (evenStretches & EvenBits) | (oddStretches & ~EvenBits);
}

#if KANAFORGE_BYTE_BLOCKS

// Each loop over the blocks makes its byte constants once, where it begins.
// Left to itself, GCC makes a byte constant anew from an immediate at each
// use, two or three instructions, and a block uses a dozen of them; a value
// passed through an empty asm is one the compiler cannot make again, so it
// is made once and kept in a register (or on the stack, to be read as an
// operand).
inline __m128i Splat(unsigned char b) {
    __m128i bytes = _mm_set1_epi8(static_cast<char>(b));
    asm("" : "+v"(bytes));
    return bytes;
}

// The bytes of x within range: x - first < width as unsigned bytes, by a
// signed compare of both sides biased by 0x80. Adding 0x80 to a byte flips
// its top bit, so the bias of x - first goes into first.
inline __m128i InRange(__m128i x, ByteRange range) {
    const __m128i biased = _mm_sub_epi8(x, Splat(range.first ^ 0x80U));
    return _mm_cmplt_epi8(biased, Splat(range.Width() ^ 0x80U));
}

inline __m128i Equal(__m128i x, unsigned char b) { return _mm_cmpeq_epi8(x, Splat(b)); }

// The 64-bit mask of the bytes of the block at p for which test(__m128i)
// sets all bits.
template <typename Test>
std::uint64_t BlockMask(const unsigned char* p, Test test) {
    std::uint64_t mask = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(test(x)));
        mask |= static_cast<std::uint64_t>(bits) << (16 * k);
    }
    return mask;
}

// The two ranges of lead bytes make one range once bit 5 of each byte is
// flipped: 0x81..0x9F become 0xA1..0xBF, and 0xE0..0xFC become 0xC0..0xDC.
inline constexpr unsigned char LeadFlip = 0x20;
inline constexpr ByteRange FlippedLeadBytes{
    static_cast<unsigned char>(LowLeadBytes.first ^ LeadFlip),
    static_cast<unsigned char>(HighLeadBytes.last ^ LeadFlip)};

constexpr bool FlippedLeadBytesAreTheLeadBytes() {
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (IsLeadByte(byte) != FlippedLeadBytes.Contains(byte ^ LeadFlip)) return false;
    }
    return true;
}
static_assert(FlippedLeadBytesAreTheLeadBytes());

// The bytes with a lead-byte value (IsLeadByte).
inline __m128i LeadValues(__m128i x) {
    return InRange(_mm_xor_si128(x, Splat(LeadFlip)), FlippedLeadBytes);
}

#endif

#if KANAFORGE_BYTE_BLOCKS_AVX2

// Splat, InRange, Equal and LeadValues for 32 bytes.
__attribute__((target("avx2"))) inline __m256i Splat32(unsigned char b) {
    __m256i bytes = _mm256_set1_epi8(static_cast<char>(b));
    asm("" : "+v"(bytes));
    return bytes;
}

__attribute__((target("avx2"))) inline __m256i InRange32(__m256i x, ByteRange range) {
    const __m256i biased = _mm256_sub_epi8(x, Splat32(range.first ^ 0x80U));
    return _mm256_cmpgt_epi8(Splat32(range.Width() ^ 0x80U), biased);
}

__attribute__((target("avx2"))) inline __m256i Equal32(__m256i x, unsigned char b) {
    return _mm256_cmpeq_epi8(x, Splat32(b));
}

__attribute__((target("avx2"))) inline __m256i LeadValues32(__m256i x) {
    return InRange32(_mm256_xor_si256(x, Splat32(LeadFlip)), FlippedLeadBytes);
}

#endif

// The first byte from p on that is not ASCII, or end; 16 bytes at a time
// where SSE2 is.
inline const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
#if KANAFORGE_BYTE_BLOCKS
    constexpr std::size_t Width = 16;
    while (static_cast<std::size_t>(end - p) >= Width) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(x));
        if (high != 0) return p + __builtin_ctz(high);
        p += Width;
    }
#endif
    while (p != end && *p < 0x80) ++p;
    return p;
}

}  // namespace kanaforge::detail
