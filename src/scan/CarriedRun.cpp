/*
 * Gathers bytes in one realloc-managed buffer: Append grows it through Grow when a piece does not
 * fit, and ShrinkToFit trims it to the bytes held.
 */
#include "scan/CarriedRun.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "text/HugePages.h"

namespace kanaforge {

void CarriedRun::Append(std::string_view piece) {
    constexpr std::size_t SmallestCapacity = 256;
    if (piece.empty()) return;
    if (piece.size() > capacity_ - size_) {
        // At least doubling keeps many small appends cheap: a full 256-byte buffer given one more
        // byte asks for max(257, 512, 256) = 512.
        Grow(std::max({size_ + piece.size(), 2 * capacity_, SmallestCapacity}));
    }
    std::memcpy(bytes_.get() + size_, piece.data(), piece.size());
    size_ += piece.size();
}

void CarriedRun::Grow(std::size_t capacity) {
    void* grown = std::realloc(bytes_.get(), capacity);
    // A failed realloc leaves the old block intact and still owned by bytes_, so the run is
    // unchanged.
    if (grown == nullptr) throw std::bad_alloc();
    (void)bytes_.release();  // realloc has taken or freed the old storage
    bytes_.reset(static_cast<char*>(grown));
    capacity_ = capacity;
    detail::AdviseHugePages(bytes_.get() + size_, capacity_ - size_);
}

void CarriedRun::ShrinkToFit() {
    // An empty run keeps its storage, as realloc to size 0 may free the block and return null,
    // leaving bytes_ dangling.
    if (size_ == capacity_ || size_ == 0) return;
    // Shrinking a big buffer unmaps its tail where it lies.
    if (void* shrunk = std::realloc(bytes_.get(), size_)) {
        (void)bytes_.release();
        bytes_.reset(static_cast<char*>(shrunk));
        capacity_ = size_;
    }
}

}  // namespace kanaforge
