// Signed 32-bit arithmetic that cannot overflow: products are formed in 64
// bits, and a result that does not fit a 32-bit field is stored as the
// nearest 32-bit value (2147483647 for anything too large). Every result
// that fits is exactly the plain 32-bit one.
#pragma once

#include <cstdint>
#include <limits>

namespace kanaforge::detail {

constexpr std::int32_t Saturate(std::int64_t value) {
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
    if (value > Highest) return static_cast<std::int32_t>(Highest);
    if (value < Lowest) return static_cast<std::int32_t>(Lowest);
    return static_cast<std::int32_t>(value);
}

// field + amount, saturated. amount is a count, far below 2^62.
constexpr void SaturatingAdd(std::int32_t& field, std::int64_t amount) {
    field = Saturate(static_cast<std::int64_t>(field) + amount);
}

constexpr void SaturatingIncrement(std::int32_t& field) {
    if (field < std::numeric_limits<std::int32_t>::max()) ++field;
}

// a × b div d: multiply first, then divide, discarding the remainder.
// a and b lie within 32 bits give or take a small offset, so the product
// fits 64 bits; d is not 0.
constexpr std::int32_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t d) {
    return Saturate(a * b / d);
}

}  // namespace kanaforge::detail
