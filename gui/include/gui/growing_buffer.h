#pragma once

// The storage of the text model's text and line index: an array of plain values that grows by
// the C library's realloc. A large block then grows where it lies or is remapped, not copied
// into memory touched for the first time, so a long list grows at the cost of its own length
// and the program's memory holds it about once.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace gui {

template <typename T> class GrowingBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    GrowingBuffer() = default;
    ~GrowingBuffer() { std::free(data_); }
    GrowingBuffer(const GrowingBuffer&) = delete;
    GrowingBuffer& operator=(const GrowingBuffer&) = delete;

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T back() const { return data_[size_ - 1]; }

    // Empty, and the memory given back.
    void release() {
        std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }
    void push_back(T value) {
        reserve(size_ + 1);
        data_[size_++] = value;
    }
    // Replaces [from, from + count) by n values for the caller to set; returns the first.
    T* splice(std::size_t from, std::size_t count, std::size_t n) {
        const std::size_t tail = size_ - from - count;
        reserve(size_ - count + n);
        if (tail)
            std::memmove(data_ + from + n, data_ + from + count, tail * sizeof(T));
        size_ = size_ - count + n;
        return data_ + from;
    }
    // Replaces [from, from + count) by the n values at `with`, which may lie in this buffer.
    void replace(std::size_t from, std::size_t count, const T* with, std::size_t n) {
        if (aliases(with, n)) {
            const std::vector<T> copy(with, with + n);
            replace(from, count, copy.data(), n);
            return;
        }
        T* at = splice(from, count, n);
        if (n)
            std::memcpy(at, with, n * sizeof(T));
    }
    // Replaces everything, in storage of the new size.
    void assign(const T* with, std::size_t n) {
        if (aliases(with, n)) {
            const std::vector<T> copy(with, with + n);
            assign(copy.data(), n);
            return;
        }
        release();
        replace(0, 0, with, n);
    }

  private:
    bool aliases(const T* with, std::size_t n) const {
        return with && n && data_ && with < data_ + capacity_ && with + n > data_;
    }
    // Geometric growth, so that a run of appends costs their own length.
    void reserve(std::size_t wanted) {
        if (wanted <= capacity_)
            return;
        const std::size_t capacity = std::max({wanted, capacity_ + capacity_ / 2, std::size_t{64}});
        void* grown = std::realloc(data_, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace gui
