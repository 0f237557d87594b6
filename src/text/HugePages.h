// Offering big blocks of memory that are written once, front to back, to
// the kernel for 2 MiB pages. Each 4 KiB page of fresh memory costs a page
// fault when it is first written, which on a virtual machine costs about as
// much as writing the page; a huge page takes one fault for 512 of them.
// Pages never written stay unmapped either way. Where the kernel has no huge
// pages to give, the memory works as before.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace kanaforge::detail {

inline constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

// Blocks smaller than this gain little: the huge pages they hold whole are
// few beside the parts at both ends that they hold only in part.
inline constexpr std::size_t HugePageBlockBytes = 4 * HugePageBytes;

// Offers the huge pages that lie wholly inside [data, data + bytes), the
// memory of a block from the allocator, when the block is big enough.
inline void OfferHugePages(void* data, std::size_t bytes) {
    if (bytes < HugePageBlockBytes) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + HugePageBytes - 1) & ~(HugePageBytes - 1);
    const std::uintptr_t last = (begin + bytes) & ~(HugePageBytes - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace kanaforge::detail
