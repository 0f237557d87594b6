// A fast hash of byte strings for the engine's hash tables (the scanner's
// run set, the word lists). Not for anything stored: its values may change.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kanaforge::detail {

inline std::uint64_t Load64(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

inline std::uint64_t Load32(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

__extension__ typedef unsigned __int128 Product;

// Multiplies two words to 128 bits and folds the halves: one multiplication
// mixes all 128 input bits.
inline std::uint64_t MixPair(std::uint64_t a, std::uint64_t b) {
    const Product product = static_cast<Product>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// Sixteen bytes at a time; the last, partial piece is read as two
// overlapping loads, so no byte outside the string is read. Words are mostly
// 4 to 16 bytes: one multiplication. Every bit of the result, low and high,
// depends on every byte.
inline std::uint64_t HashBytes(std::string_view bytes) {
    constexpr std::uint64_t Seed0 = 0xA0761D6478BD642FULL;
    constexpr std::uint64_t Seed1 = 0xE7037ED1A0B428DBULL;
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    std::uint64_t h = Seed0 ^ n;
    for (; n > 16; p += 16, n -= 16) h = MixPair(Load64(p) ^ h, Load64(p + 8) ^ Seed1);
    std::uint64_t a;
    std::uint64_t b;
    if (n >= 8) {
        a = Load64(p);
        b = Load64(p + n - 8);
    } else if (n >= 4) {
        a = Load32(p);
        b = Load32(p + n - 4);
    } else {
        const auto byte = [p](std::size_t k) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(p[k]));
        };
        a = n == 0 ? 0 : (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1);
        b = 0;
    }
    return MixPair(a ^ Seed1, b ^ h);
}

}  // namespace kanaforge::detail
