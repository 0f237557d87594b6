#include "generate/Mt19937.h"

namespace kanaforge {

// A refill is most of the cost of a draw, and its loops vectorize: on x86-64
// with GCC it is compiled for wider vectors as well, and the widest the
// processor has is chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KANAFORGE_VECTOR_CLONES \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define KANAFORGE_VECTOR_CLONES
#endif

// Three loops so that no index wraps: the first reads only old words ahead,
// the second reads new words 227 places back, which vector lanes never
// overlap.
KANAFORGE_VECTOR_CLONES void Mt19937::Refill() {
    std::uint32_t i = 0;
    for (; i < StateSize - Shift; ++i) {
        state_[i] = Twist(state_[i], state_[i + 1], state_[i + Shift]);
    }
    for (; i < StateSize - 1; ++i) {
        state_[i] = Twist(state_[i], state_[i + 1], state_[i + Shift - StateSize]);
    }
    state_[StateSize - 1] = Twist(state_[StateSize - 1], state_[0], state_[Shift - 1]);
    for (i = 0; i < StateSize; ++i) {
        const std::uint32_t output = Temper(state_[i]);
        output_[i] = output;
        percent_[i] = static_cast<std::uint8_t>(output % 100u);
    }
    next_ = 0;
}

}  // namespace kanaforge
