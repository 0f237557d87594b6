// The real generator's draws through the RandomSource interface alone, so
// that code templated over the source takes its one-draw-at-a-time path:
// the reference that the real generator's faster paths are compared with.
#pragma once

#include <cstdint>

#include "generate/RandomSource.h"

namespace kanaforge::test {

class InterfaceOnlyRandom final : public RandomSource {
public:
    explicit InterfaceOnlyRandom(std::uint32_t seed) : random_(seed) {}
    int Next(int n) override { return random_.Next(n); }

private:
    MersenneRandom random_;
};

}  // namespace kanaforge::test
