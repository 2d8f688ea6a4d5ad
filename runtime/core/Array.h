// Bounded arrays of one and two dimensions with any declared bounds, zero at start, every access checked.
// An array given its name where it is declared tells an attached recorder of each read and write.
#pragma once

#include "ArrayRecorder.h"
#include "Checked.h"
#include "RuntimeError.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

namespace detail {
[[noreturn]] void throwIndexOutOfBounds(long long index, int lower, int upper, int dimension, int dimensions);
[[noreturn]] void throwBadBounds(int lower, int upper);

inline long long indexValue(long long i) {
    return i;
}
template <class T, const char* N> long long indexValue(Checked<T, N> i) {
    return i.value();
}

template <class T> long long cellValue(const T& v) {
    if constexpr (std::is_integral_v<T>)
        return v;
    else if constexpr (requires { v.value(); })
        return v.value();
    else
        return 0;
}

template <class T> const char* typeName() {
    if constexpr (requires { T::typeName(); })
        return T::typeName();
    else
        return "";
}
} // namespace detail

// The index of a bounded array: a plain whole number, an Integer or a Long.
template <class I>
concept ArrayIndex = std::is_integral_v<I> || requires(I i) {
    detail::indexValue(i);
};

// One element of a writable array: reading it and assigning to it are told apart, so a recorder
// hears which of the two a statement did.
template <class T, class Owner> class Element {
public:
    Element(Owner& owner, std::size_t offset) : owner_(owner), offset_(offset) {}

    operator T() const { return owner_.get(offset_); }
    auto value() const { return owner_.get(offset_).value(); }

    Element& operator=(const T& v) {
        owner_.set(offset_, v);
        return *this;
    }
    Element& operator=(const Element& other) { return *this = static_cast<T>(other); }
    Element& operator+=(const T& v) { return *this = static_cast<T>(*this) + v; }
    Element& operator-=(const T& v) { return *this = static_cast<T>(*this) - v; }
    Element& operator*=(const T& v) { return *this = static_cast<T>(*this) * v; }

private:
    Owner& owner_;
    std::size_t offset_;
};

// Storage and recording shared by both shapes.
template <class T> class ArrayStorage {
public:
    using value_type = T;

protected:
    ArrayStorage(std::string_view name, std::size_t count) : name_(name) { elements_.resize(count); }
    ArrayStorage(const ArrayStorage& other) : name_(other.name_), elements_(other.elements_) {}
    ArrayStorage(ArrayStorage&& other) noexcept : name_(other.name_), elements_(std::move(other.elements_)) {}
    ArrayStorage& operator=(const ArrayStorage&) = default;
    ArrayStorage& operator=(ArrayStorage&&) noexcept = default;
    ~ArrayStorage() {
        if (ArrayRecorder* r = detail::arrayRecorder; r && !name_.empty())
            r->destroyed(this);
    }

    void announce(int dimensions, const int* lower, const int* upper) const {
        ArrayRecorder* r = detail::arrayRecorder;
        if (!r || name_.empty())
            return;
        ArrayShape shape{.name = name_, .type = detail::typeName<T>(), .dimensions = dimensions};
        for (int d = 0; d < dimensions; ++d) {
            shape.lower[d] = lower[d];
            shape.upper[d] = upper[d];
        }
        shape.array = this;
        shape.cell = [](const void* array, std::size_t offset) {
            return detail::cellValue(static_cast<const ArrayStorage*>(array)->elements_[offset]);
        };
        r->created(shape);
    }

    void refused(long long i, long long j) const {
        if (ArrayRecorder* r = detail::arrayRecorder)
            r->refused(this, i, j);
    }

public:
    std::size_t size() const { return elements_.size(); }
    std::string_view name() const { return name_; }

    T get(std::size_t offset) const {
        const T& v = elements_[offset];
        if (ArrayRecorder* r = detail::arrayRecorder) [[unlikely]]
            r->read(this, offset, detail::cellValue(v));
        return v;
    }
    void set(std::size_t offset, const T& v) {
        if (ArrayRecorder* r = detail::arrayRecorder) [[unlikely]]
            r->wrote(this, offset, detail::cellValue(elements_[offset]), detail::cellValue(v));
        elements_[offset] = v;
    }

protected:
    std::string_view name_;
    std::vector<T> elements_;
};

template <class T> class Array : public ArrayStorage<T> {
public:
    // Bounds are inclusive, as declared: Array<Long> ids(-5, 4) holds ten elements. The name is the
    // one the code declares it under; an unnamed array is never recorded.
    Array(Integer lower, Integer upper) : Array(std::string_view{}, lower, upper) {}
    Array(std::string_view name, Integer lower, Integer upper)
        : ArrayStorage<T>(name, 0), lower_(lower.value()), upper_(upper.value()) {
        if (upper_ < lower_)
            detail::throwBadBounds(lower_, upper_);
        this->elements_.resize(static_cast<std::size_t>(upper_ - lower_ + 1));
        announce();
    }
    Array(const Array& other) : ArrayStorage<T>(other), lower_(other.lower_), upper_(other.upper_) {
        announce();
    }
    Array(Array&& other) noexcept
        : ArrayStorage<T>(std::move(other)), lower_(other.lower_), upper_(other.upper_) {
        announce();
    }
    Array& operator=(const Array&) = default;
    Array& operator=(Array&&) noexcept = default;

    Integer lbound() const { return lower_; }
    Integer ubound() const { return upper_; }

    template <ArrayIndex I> Element<T, ArrayStorage<T>> operator()(I index) {
        return {*this, offset(detail::indexValue(index))};
    }
    template <ArrayIndex I> T operator()(I index) const {
        return this->get(offset(detail::indexValue(index)));
    }

private:
    void announce() const {
        if (detail::arrayRecorder) [[unlikely]]
            ArrayStorage<T>::announce(1, &lower_, &upper_);
    }

    std::size_t offset(long long index) const {
        if (index < lower_ || index > upper_) {
            this->refused(index, 0);
            detail::throwIndexOutOfBounds(index, lower_, upper_, 1, 1);
        }
        return static_cast<std::size_t>(index - lower_);
    }

    int lower_;
    int upper_;
};

template <class T> class Array2D : public ArrayStorage<T> {
public:
    Array2D(Integer lower1, Integer upper1, Integer lower2, Integer upper2)
        : Array2D(std::string_view{}, lower1, upper1, lower2, upper2) {}
    Array2D(std::string_view name, Integer lower1, Integer upper1, Integer lower2, Integer upper2)
        : ArrayStorage<T>(name, 0), lower_{lower1.value(), lower2.value()}, upper_{upper1.value(),
                                                                                   upper2.value()} {
        for (int d = 0; d < 2; ++d)
            if (upper_[d] < lower_[d])
                detail::throwBadBounds(lower_[d], upper_[d]);
        // Two extents of up to 65536 make 2^32 elements, which wraps a 32-bit size_t (wasm32) to
        // zero; refuse it as resize refuses any count beyond max_size().
        const unsigned long long count =
            static_cast<unsigned long long>(extent(0)) * static_cast<unsigned long long>(extent(1));
        if (count > this->elements_.max_size())
            throw std::length_error("Array2D: too many elements");
        this->elements_.resize(static_cast<std::size_t>(count));
        announce();
    }
    Array2D(const Array2D& other)
        : ArrayStorage<T>(other), lower_{other.lower_[0], other.lower_[1]}, upper_{other.upper_[0],
                                                                                   other.upper_[1]} {
        announce();
    }
    Array2D(Array2D&& other) noexcept
        : ArrayStorage<T>(std::move(other)), lower_{other.lower_[0], other.lower_[1]}, upper_{
                                                                                           other.upper_[0],
                                                                                           other.upper_[1]} {
        announce();
    }
    Array2D& operator=(const Array2D&) = default;
    Array2D& operator=(Array2D&&) noexcept = default;

    // Dimensions are numbered 1 and 2.
    Integer lbound(int dimension = 1) const { return lower_[checkedDimension(dimension)]; }
    Integer ubound(int dimension = 1) const { return upper_[checkedDimension(dimension)]; }

    template <ArrayIndex I, ArrayIndex J> Element<T, ArrayStorage<T>> operator()(I i, J j) {
        return {*this, offset(detail::indexValue(i), detail::indexValue(j))};
    }
    template <ArrayIndex I, ArrayIndex J> T operator()(I i, J j) const {
        return this->get(offset(detail::indexValue(i), detail::indexValue(j)));
    }

private:
    void announce() const {
        if (detail::arrayRecorder) [[unlikely]]
            ArrayStorage<T>::announce(2, lower_, upper_);
    }

    int extent(int d) const { return upper_[d] - lower_[d] + 1; }

    static int checkedDimension(int dimension) {
        if (dimension < 1 || dimension > 2)
            detail::throwIndexOutOfBounds(dimension, 1, 2, 0, 2);
        return dimension - 1;
    }

    std::size_t offset(long long i, long long j) const {
        const bool rowOutside = i < lower_[0] || i > upper_[0];
        if (rowOutside || j < lower_[1] || j > upper_[1]) {
            this->refused(i, j);
            if (rowOutside)
                detail::throwIndexOutOfBounds(i, lower_[0], upper_[0], 1, 2);
            detail::throwIndexOutOfBounds(j, lower_[1], upper_[1], 2, 2);
        }
        return static_cast<std::size_t>(i - lower_[0]) * static_cast<std::size_t>(extent(1)) +
               static_cast<std::size_t>(j - lower_[1]);
    }

    int lower_[2];
    int upper_[2];
};

// A fixed table of numbers, indexed from 0, that a named array is filled from; it holds no copy.
template <class T, class V> class ConstArray {
public:
    ConstArray(std::string_view name, const V* values, std::size_t count)
        : name_(name), values_(values), count_(count) {
        if (ArrayRecorder* r = detail::arrayRecorder) [[unlikely]] {
            ArrayShape shape{.name = name_, .type = detail::typeName<T>(), .dimensions = 1};
            shape.upper[0] = static_cast<int>(count_) - 1;
            shape.fixed = true;
            shape.array = this;
            shape.cell = [](const void* array, std::size_t offset) {
                return static_cast<long long>(static_cast<const ConstArray*>(array)->values_[offset]);
            };
            r->created(shape);
        }
    }
    ~ConstArray() {
        if (ArrayRecorder* r = detail::arrayRecorder) [[unlikely]]
            r->destroyed(this);
    }
    ConstArray(const ConstArray&) = delete;
    ConstArray& operator=(const ConstArray&) = delete;

    std::size_t size() const { return count_; }
    T operator()(std::size_t offset) const {
        if (offset >= count_)
            detail::throwIndexOutOfBounds(static_cast<long long>(offset), 0, static_cast<int>(count_) - 1, 1,
                                          1);
        const T v = values_[offset];
        if (ArrayRecorder* r = detail::arrayRecorder) [[unlikely]]
            r->read(this, offset, static_cast<long long>(values_[offset]));
        return v;
    }

private:
    std::string_view name_;
    const V* values_;
    std::size_t count_;
};

// Names the caller's array by a procedure's parameter while the procedure runs: one array, two names.
template <class A> class ArrayAlias {
public:
    ArrayAlias(const A& array, std::string_view name) : array_(&array) {
        if (ArrayRecorder* r = detail::arrayRecorder) [[unlikely]]
            r->aliased(array_, name);
    }
    ~ArrayAlias() {
        if (ArrayRecorder* r = detail::arrayRecorder) [[unlikely]]
            r->unaliased(array_);
    }
    ArrayAlias(const ArrayAlias&) = delete;
    ArrayAlias& operator=(const ArrayAlias&) = delete;

private:
    const ArrayStorage<typename A::value_type>* array_;
};

} // namespace rt
