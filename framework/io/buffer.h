/*
 * Owns one block of trivially copyable elements, with a size that may be below its capacity. Only
 * resize allocates, and a growing resize moves the contents, so pointers from data() don't survive
 * it. Ownership passes by move, and release returns the buffer to its empty state.
 */
#pragma once
// A growable block from an allocator; growth is exact (no spare capacity).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace LYR3 {

struct MallocAllocator {
    static void* allocate(uint64_t bytes) {
        // Zero bytes become one, so null can only mean failure. The SIZE_MAX test keeps the cast
        // from cutting the size where size_t is narrower than 64 bits.
        return bytes <= SIZE_MAX ? std::malloc(static_cast<size_t>(bytes == 0 ? 1 : bytes)) : nullptr;
    }
    static void deallocate(void* p) { std::free(p); }
};

template <class T, class Allocator = MallocAllocator>
class Buffer {
    // Growth moves elements with memcpy and release runs no destructors, which is valid only for
    // such types.
    static_assert(std::is_trivially_copyable_v<T>);

public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    // Leaves the source empty, so its destructor has nothing to free.
    Buffer(Buffer&& o) noexcept
        : capacity_(std::exchange(o.capacity_, 0)), size_(std::exchange(o.size_, 0)), data_(std::exchange(o.data_, nullptr)) {}
    Buffer& operator=(Buffer&& o) noexcept {
        // Without this test a self-move would free the very block it is about to keep.
        if (this != &o) {
            release();
            capacity_ = std::exchange(o.capacity_, 0);
            size_ = std::exchange(o.size_, 0);
            data_ = std::exchange(o.data_, nullptr);
        }
        return *this;
    }
    ~Buffer() { release(); }

    // Grows to exactly newSize when the capacity is short (keeping the old
    // contents); otherwise only the size changes. False, and nothing changed, when
    // the allocator yields nothing.
    bool resize(uint64_t newSize) {
        if (capacity_ < newSize) {
            // Stops the byte count from wrapping: with 8-byte elements, a newSize of 2^61 would
            // multiply to 0.
            if (newSize > UINT64_MAX / sizeof(T))
                return false;
            // Allocated before the old block is freed, so a failure leaves the buffer as it was.
            T* block = static_cast<T*>(Allocator::allocate(newSize * sizeof(T)));
            if (!block)
                return false;
            if (data_) {
                // Copies the used elements only; those added after them are uninitialised.
                std::memcpy(block, data_, static_cast<size_t>(std::min(size_, newSize) * sizeof(T)));
                Allocator::deallocate(data_);
            }
            data_ = block;
            capacity_ = newSize;
        }
        // Shrinking keeps the block. Going from 100 to 40 and then to 80 allocates nothing, and
        // elements 40 to 79 still hold their old values.
        size_ = newSize;
        return true;
    }

    void release() {
        if (data_)
            Allocator::deallocate(data_);
        data_ = nullptr;
        capacity_ = size_ = 0;
    }

    uint64_t capacity() const { return capacity_; }
    uint64_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }

private:
    uint64_t capacity_ = 0;
    uint64_t size_ = 0;
    T* data_ = nullptr;
};

} // namespace LYR3
