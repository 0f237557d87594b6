// Memory for the engine's big hash tables. A table of millions of slots is
// read at random, one slot per lookup; with 4 KiB pages nearly every lookup
// also misses the processor's page cache (TLB). Tables of 2 MiB and more are
// therefore placed on 2 MiB boundaries and offered to the kernel for huge
// pages, which cut those misses by a factor of 512. Where the kernel has no
// huge pages to give, the table works as before.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kanaforge::detail {

template <typename T>
struct TableAllocator {
    using value_type = T;
    static constexpr std::size_t HugePage = std::size_t{2} << 20;

    TableAllocator() = default;
    template <typename U>
    TableAllocator(const TableAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < HugePage) return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void* memory = std::aligned_alloc(HugePage, rounded);
        if (memory == nullptr) throw std::bad_alloc();
        ::madvise(memory, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t count) {
        if (count * sizeof(T) < HugePage) {
            ::operator delete(memory);
        } else {
            std::free(memory);
        }
    }

    template <typename U>
    bool operator==(const TableAllocator<U>&) const {
        return true;
    }
};

}  // namespace kanaforge::detail
