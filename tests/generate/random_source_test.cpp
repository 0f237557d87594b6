// MersenneRandom draws exactly rng() % n from one std::mt19937, whatever n.
#include <gtest/gtest.h>

#include <random>

#include "generate/RandomSource.h"

namespace kanaforge {
namespace {

TEST(MersenneRandomTest, EachDrawIsOneCallModuloN) {
    for (std::uint32_t seed : {0u, 1u, 4294967295u}) {
        MersenneRandom random(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 3000; ++i) {
            const int n = i % 3 == 0 ? 100 : 1 + i % 17;  // percent draws and length draws
            ASSERT_EQ(random.Next(n), static_cast<int>(reference() % static_cast<unsigned>(n)))
                << "seed " << seed << " draw " << i;
        }
    }
}

}  // namespace
}  // namespace kanaforge
