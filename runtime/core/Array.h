// Bounded arrays of one and two dimensions with any declared bounds, zero at start, every access checked.
#pragma once

#include "Checked.h"
#include "RuntimeError.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

namespace detail {
[[noreturn]] void throwIndexOutOfBounds(long long index, int lower, int upper, int dimension, int dimensions);
[[noreturn]] void throwBadBounds(int lower, int upper);

inline long long indexValue(long long i) { return i; }
template <class T, const char* N>
long long indexValue(Checked<T, N> i) {
    return i.value();
}
} // namespace detail

// The index of a bounded array: a plain whole number, an Integer or a Long.
template <class I>
concept ArrayIndex = std::is_integral_v<I> || requires(I i) { detail::indexValue(i); };

template <class T>
class Array {
public:
    // Bounds are inclusive, as declared: Array<Long> ids(-5, 4) holds ten elements.
    Array(Integer lower, Integer upper) : lower_(lower.value()), upper_(upper.value()) {
        if (upper_ < lower_)
            detail::throwBadBounds(lower_, upper_);
        elements_.resize(static_cast<std::size_t>(upper_ - lower_ + 1));
    }

    Integer lbound() const { return lower_; }
    Integer ubound() const { return upper_; }
    std::size_t size() const { return elements_.size(); }

    template <ArrayIndex I>
    T& operator()(I index) {
        return elements_[offset(detail::indexValue(index))];
    }
    template <ArrayIndex I>
    const T& operator()(I index) const {
        return elements_[offset(detail::indexValue(index))];
    }

private:
    std::size_t offset(long long index) const {
        if (index < lower_ || index > upper_)
            detail::throwIndexOutOfBounds(index, lower_, upper_, 1, 1);
        return static_cast<std::size_t>(index - lower_);
    }

    int lower_;
    int upper_;
    std::vector<T> elements_;
};

template <class T>
class Array2D {
public:
    Array2D(Integer lower1, Integer upper1, Integer lower2, Integer upper2)
        : lower_{lower1.value(), lower2.value()}, upper_{upper1.value(), upper2.value()} {
        for (int d = 0; d < 2; ++d)
            if (upper_[d] < lower_[d])
                detail::throwBadBounds(lower_[d], upper_[d]);
        // Two extents of up to 65536 make 2^32 elements, which wraps a 32-bit size_t (wasm32) to
        // zero; refuse it as resize refuses any count beyond max_size().
        const unsigned long long count =
            static_cast<unsigned long long>(extent(0)) * static_cast<unsigned long long>(extent(1));
        if (count > elements_.max_size())
            throw std::length_error("Array2D: too many elements");
        elements_.resize(static_cast<std::size_t>(count));
    }

    // Dimensions are numbered 1 and 2.
    Integer lbound(int dimension = 1) const { return lower_[checkedDimension(dimension)]; }
    Integer ubound(int dimension = 1) const { return upper_[checkedDimension(dimension)]; }

    template <ArrayIndex I, ArrayIndex J>
    T& operator()(I i, J j) {
        return elements_[offset(detail::indexValue(i), detail::indexValue(j))];
    }
    template <ArrayIndex I, ArrayIndex J>
    const T& operator()(I i, J j) const {
        return elements_[offset(detail::indexValue(i), detail::indexValue(j))];
    }

private:
    int extent(int d) const { return upper_[d] - lower_[d] + 1; }

    static int checkedDimension(int dimension) {
        if (dimension < 1 || dimension > 2)
            detail::throwIndexOutOfBounds(dimension, 1, 2, 0, 2);
        return dimension - 1;
    }

    std::size_t offset(long long i, long long j) const {
        if (i < lower_[0] || i > upper_[0])
            detail::throwIndexOutOfBounds(i, lower_[0], upper_[0], 1, 2);
        if (j < lower_[1] || j > upper_[1])
            detail::throwIndexOutOfBounds(j, lower_[1], upper_[1], 2, 2);
        return static_cast<std::size_t>(i - lower_[0]) * static_cast<std::size_t>(extent(1)) +
               static_cast<std::size_t>(j - lower_[1]);
    }

    int lower_[2];
    int upper_[2];
    std::vector<T> elements_;
};

} // namespace rt
