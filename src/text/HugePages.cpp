#include "text/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace kanaforge::detail {

void AdviseHugePages(void* begin, std::size_t bytes) {
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    if (bytes < HugePageBlockBytes) return;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(HugePage - 1);
    if (last > first) {
        // A kernel without transparent huge pages refuses; the block then
        // stays in small pages, as it would be anyway.
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the pages of a block this process owns
        (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace kanaforge::detail
