// The one source of chance for generation, behind an interface so that tests
// can script every draw.
#pragma once

#include <chrono>
#include <cstdint>

#include "generate/Mt19937.h"

namespace kanaforge {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer 0..n-1; n is at least 1.
    virtual int Next(int n) = 0;
};

// The Mersenne Twister (std::mt19937's sequence) seeded once; a draw of
// 0..n-1 is one call, rng() % n.
class MersenneRandom final : public RandomSource {
public:
    explicit MersenneRandom(std::uint32_t seed) : rng_(seed) {}
    int Next(int n) override {
        // Percent draws are by far the most common; a constant divisor lets
        // the compiler replace the division by a multiplication. Same value.
        if (n == 100) return static_cast<int>(rng_() % 100u);
        return static_cast<int>(rng_() % static_cast<std::uint32_t>(n));
    }

private:
    Mt19937 rng_;
};

// A seed that differs from run to run: the clock's current tick count.
inline std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A chance decision: one draw of 0..99, won when it is below percent. So a
// percent of 100 or more always wins and 0 or less never does, yet the draw
// is made either way.
inline bool DrawPercent(RandomSource& random, std::int32_t percent) {
    return random.Next(100) < percent;
}

}  // namespace kanaforge
