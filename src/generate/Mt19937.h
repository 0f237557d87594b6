// The 32-bit Mersenne Twister: the same sequence as std::mt19937 for every
// seed, built for speed, since composing long names draws many numbers per
// letter. The state is held in 32-bit words (libstdc++ holds 64-bit ones)
// and refilled without a branch per word, and all 624 outputs of a refill
// are tempered at once into a buffer, so that the compiler can vectorize
// both and a draw is a load. Beside each output the buffer keeps its
// remainder by 100, the draw of a percent, which callers that draw many
// percents in a row read a block at a time (PendingPercents).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kanaforge {

class Mt19937 {
public:
    explicit Mt19937(std::uint32_t seed) {
        state_[0] = seed;
        for (std::uint32_t i = 1; i < StateSize; ++i) {
            state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
        }
    }

    // Bytes that may be read beyond the end of PendingPercents (their
    // values mean nothing), so that a block read never needs a shorter tail.
    static constexpr std::size_t PercentPadding = 64;

    std::uint32_t operator()() {
        if (next_ == StateSize) Refill();
        return output_[next_++];
    }

    // operator()() % 100, read from the buffer.
    std::uint32_t NextPercent() {
        if (next_ == StateSize) Refill();
        return percent_[next_++];
    }

    // The outputs not used yet, each as its remainder by 100 (what
    // operator()() % 100 would give), in order; never empty. Use(count)
    // takes the first count of them as drawn.
    std::span<const std::uint8_t> PendingPercents() {
        if (next_ == StateSize) Refill();
        return {percent_.data() + next_, StateSize - next_};
    }
    void Use(std::size_t count) { next_ += static_cast<std::uint32_t>(count); }

private:
    static constexpr std::uint32_t StateSize = 624;
    static constexpr std::uint32_t Shift = 397;

    // The new word from the top bit of one word, the low bits of the next and
    // the word Shift places on.
    static std::uint32_t Twist(std::uint32_t word, std::uint32_t nextWord, std::uint32_t far) {
        const std::uint32_t y = (word & 0x80000000u) | (nextWord & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
    }

    // Twists the state into its next 624 words and tempers them into
    // the outputs (Mt19937.cpp).
    void Refill();

    static std::uint32_t Temper(std::uint32_t y) {
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

    std::array<std::uint32_t, StateSize> state_{};
    std::array<std::uint32_t, StateSize> output_{};
    std::array<std::uint8_t, StateSize + PercentPadding> percent_{};
    std::uint32_t next_ = StateSize;
};

}  // namespace kanaforge
