// The bytes of a katakana run gathered across the blocks of the file it
// spans. The storage grows by realloc, which moves the pages of a big
// buffer to a larger mapping instead of copying them.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace kanaforge {

class CarriedRun {
public:
    CarriedRun() = default;
    explicit CarriedRun(std::string_view bytes) { Append(bytes); }
    CarriedRun(CarriedRun&& other) noexcept { Swap(other); }
    CarriedRun& operator=(CarriedRun&& other) noexcept {
        CarriedRun taken(std::move(other));
        Swap(taken);
        return *this;
    }
    CarriedRun(const CarriedRun&) = delete;
    CarriedRun& operator=(const CarriedRun&) = delete;
    ~CarriedRun() = default;

    void Append(std::string_view piece);
    void Append(char byte) { Append(std::string_view(&byte, 1)); }
    // Gives back the room past the bytes held.
    void ShrinkToFit();
    // Empties the run and keeps its storage.
    void Clear() { size_ = 0; }
    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }
    std::string_view View() const { return {bytes_.get(), size_}; }

private:
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    void Swap(CarriedRun& other) noexcept {
        bytes_.swap(other.bytes_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    void Grow(std::size_t needed);

    std::unique_ptr<char, Free> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace kanaforge
