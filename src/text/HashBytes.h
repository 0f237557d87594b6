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

inline constexpr std::uint64_t HashSeed0 = 0xA0761D6478BD642FULL;
inline constexpr std::uint64_t HashSeed1 = 0xE7037ED1A0B428DBULL;

// HashBytes in parts, for a caller that reads a long string piece by
// piece: HashStart, HashBlocks over the HashBlockCount blocks of sixteen
// bytes in order (in as many calls as it likes), then HashTail over the
// 0 to 16 bytes after them.
inline std::uint64_t HashStart(std::size_t size) { return HashSeed0 ^ size; }
inline std::size_t HashBlockCount(std::size_t size) { return size == 0 ? 0 : (size - 1) / 16; }
inline std::uint64_t HashBlocks(std::uint64_t h, const char* p, std::size_t count) {
    for (; count > 0; p += 16, --count) h = MixPair(Load64(p) ^ h, Load64(p + 8) ^ HashSeed1);
    return h;
}
// The last piece is read as two overlapping loads, so no byte outside it
// is read.
inline std::uint64_t HashTail(std::uint64_t h, const char* p, std::size_t n) {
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
    return MixPair(a ^ HashSeed1, b ^ h);
}

// Sixteen bytes at a time, then the last piece of 1 to 16 bytes. Words are
// mostly 4 to 16 bytes: one multiplication. Every bit of the result, low
// and high, depends on every byte.
inline std::uint64_t HashBytes(std::string_view bytes) {
    const std::size_t blocks = HashBlockCount(bytes.size());
    const std::uint64_t h = HashBlocks(HashStart(bytes.size()), bytes.data(), blocks);
    return HashTail(h, bytes.data() + 16 * blocks, bytes.size() - 16 * blocks);
}

}  // namespace kanaforge::detail
