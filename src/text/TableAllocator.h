// Memory for the engine's big hash tables and strings. A table of millions of slots is
// read at random, one slot per lookup; with 4 KiB pages nearly every lookup
// also misses the processor's page cache (TLB). Tables of 2 MiB and more are
// therefore placed on 2 MiB boundaries and offered to the kernel for huge
// pages, which cut those misses by a factor of 512. Where the kernel has no
// huge pages to give, the table works as before.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

namespace kanaforge::detail {

inline constexpr std::size_t HugePageSize = std::size_t{2} << 20;

// Offers the whole 2 MiB pages within bytes [memory, memory + size) to the
// kernel for huge pages; a smaller region is left as it is.
inline void OfferHugePages(void* memory, std::size_t size) {
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    const std::size_t skip = (HugePageSize - address % HugePageSize) % HugePageSize;
    if (size <= skip) return;
    const std::size_t length = (size - skip) / HugePageSize * HugePageSize;
    if (length > 0) ::madvise(static_cast<char*>(memory) + skip, length, MADV_HUGEPAGE);
}

// A string of size bytes for the caller to overwrite. A big one is offered
// huge pages before its bytes are first touched, which saves the kernel
// hundreds of thousands of page faults on a run of hundreds of megabytes.
inline std::string StringOfSize(std::size_t size) {
    std::string text;
    text.reserve(size);
    if (size >= HugePageSize) OfferHugePages(text.data(), size);
    text.resize(size);
    return text;
}

// Appends piece to text. When text must grow to a huge-page size or more,
// its new storage is offered huge pages before the bytes are copied in, as
// StringOfSize does.
inline void AppendGrowing(std::string& text, std::string_view piece) {
    const std::size_t needed = text.size() + piece.size();
    if (needed > text.capacity() && needed >= HugePageSize) {
        const std::size_t capacity = std::max(needed, 2 * text.capacity());
        std::string grown;
        grown.reserve(capacity);
        OfferHugePages(grown.data(), capacity);
        grown.append(text);
        text.swap(grown);
    }
    text.append(piece);
}

template <typename T>
struct TableAllocator {
    using value_type = T;
    static constexpr std::size_t HugePage = HugePageSize;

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
