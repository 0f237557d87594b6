#include "scan/RunBytes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "text/TableAllocator.h"

namespace kanaforge {

void RunBytes::Append(std::string_view piece) {
    if (piece.empty()) return;
    if (piece.size() > capacity_ - size_) Grow(size_ + piece.size());
    std::memcpy(bytes_.get() + size_, piece.data(), piece.size());
    size_ += piece.size();
}

// Doubles the storage, or more when needed asks for it.
void RunBytes::Grow(std::size_t needed) {
    constexpr std::size_t SmallestCapacity = 256;
    const std::size_t capacity = std::max({needed, 2 * capacity_, SmallestCapacity});
    void* grown = std::realloc(bytes_.get(), capacity);
    if (grown == nullptr) throw std::bad_alloc();
    (void)bytes_.release();  // realloc has taken or freed the old storage
    bytes_.reset(static_cast<char*>(grown));
    capacity_ = capacity;
    if (capacity >= detail::HugePageSize) detail::OfferHugePages(grown, capacity);
}

}  // namespace kanaforge
