// The one source of chance for generation, behind an interface so that tests
// can script every draw. The composing code is written as templates over the
// source, so that with the real generator (WithDirectDraws) every draw is a
// direct call the compiler inlines, while any other source is called
// through the interface: the same draws either way.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <typeinfo>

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
        // Percent draws are by far the most common: their remainders are
        // kept beside the outputs. Same value.
        if (n == 100) return static_cast<int>(rng_.NextPercent());
        return static_cast<int>(rng_() % static_cast<std::uint32_t>(n));
    }

    // The percent draws not made yet, in order, for callers that compare
    // many at once: the i-th is what the i-th Next(100) from now gives.
    // Use(count) makes the first count of them.
    std::span<const std::uint8_t> PendingPercents() { return rng_.PendingPercents(); }
    void Use(std::size_t count) { rng_.Use(count); }

private:
    Mt19937 rng_;
};

// Calls compose with random as a MersenneRandom& when it is one (the class
// is final, so the draws become direct calls), else as the interface.
template <typename Compose>
decltype(auto) WithDirectDraws(RandomSource& random, Compose compose) {
    if (typeid(random) == typeid(MersenneRandom)) {
        return compose(static_cast<MersenneRandom&>(random));
    }
    return compose(random);
}

// A seed that differs from run to run: the clock's current tick count.
inline std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A chance decision: one draw of 0..99, won when it is below percent. So a
// percent of 100 or more always wins and 0 or less never does, yet the draw
// is made either way.
template <typename Random>
bool DrawPercent(Random& random, std::int32_t percent) {
    return random.Next(100) < percent;
}

}  // namespace kanaforge
