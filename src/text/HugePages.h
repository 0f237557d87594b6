// Big blocks of memory in huge pages.
//
// Each 4 KiB page of fresh memory costs a page fault when it is first
// written (on a virtual machine, microseconds each) and a TLB entry while it
// is read. Where the kernel hands out 2 MiB pages on request (transparent
// huge pages in "madvise" or "always" mode), a block that asks for them
// costs one fault and one TLB entry for 512 pages: the tables and lists of
// millions of words, and the word of a long run, are filled and read at a
// fraction of the cost. Only blocks of several megabytes ask, for the whole
// huge pages inside them, so the small tables of ordinary text stay in small
// pages and hold no more memory than before.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kanaforge::detail {

// Blocks from this size on ask for huge pages.
inline constexpr std::size_t HugePageBlockBytes = std::size_t{4} << 20;

// Asks for huge pages for the whole 2 MiB pages of [begin, begin + bytes)
// when bytes is at least HugePageBlockBytes; the contents stay as they are.
void AdviseHugePages(void* begin, std::size_t bytes);

// The standard allocator, with every big block asking for huge pages
// before it is first written.
template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    explicit HugePageAllocator(const HugePageAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        T* block = std::allocator<T>{}.allocate(count);
        AdviseHugePages(block, count * sizeof(T));
        return block;
    }
    void deallocate(T* block, std::size_t count) noexcept {
        std::allocator<T>{}.deallocate(block, count);
    }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

template <typename T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;
using HugePageString = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

}  // namespace kanaforge::detail
