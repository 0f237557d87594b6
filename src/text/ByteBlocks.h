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

// The bytes of x within range: x - first < width as unsigned bytes, by a
// signed compare of the biased value.
inline __m128i InRange(__m128i x, ByteRange range) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i first = _mm_set1_epi8(static_cast<char>(range.first));
    const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(x, first), bias);
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(range.Width() ^ 0x80)));
}

inline __m128i Equal(__m128i x, unsigned char b) {
    return _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(b)));
}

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

// The bytes with a lead-byte value (IsLeadByte).
inline __m128i LeadValues(__m128i x) {
    return _mm_or_si128(InRange(x, LowLeadBytes), InRange(x, HighLeadBytes));
}

#endif

#if KANAFORGE_BYTE_BLOCKS_AVX2

// The byte lanes of x in range, as InRange for 32 bytes.
__attribute__((target("avx2"))) inline __m256i InRange32(__m256i x, ByteRange range) {
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i first = _mm256_set1_epi8(static_cast<char>(range.first));
    const __m256i shifted = _mm256_xor_si256(_mm256_sub_epi8(x, first), bias);
    const __m256i width = _mm256_set1_epi8(static_cast<char>(range.Width() ^ 0x80));
    return _mm256_cmpgt_epi8(width, shifted);
}

__attribute__((target("avx2"))) inline __m256i Equal32(__m256i x, unsigned char b) {
    return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(b)));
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
