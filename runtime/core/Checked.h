// Integer (signed 16-bit) and Long (signed 32-bit): arithmetic that raises an Overflow error
// instead of wrapping, so a result that does not fit is never stored.
#pragma once

#include "RuntimeError.h"

#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace rt {

namespace detail {
[[noreturn]] void throwOverflow(const char* typeName, long long min, long long max,
                                const std::string& expression);
[[noreturn]] void throwDivisionByZero(const std::string& expression);
} // namespace detail

template <class T, const char* Name> class Checked {
public:
    using value_type = T;
    static constexpr T min() { return std::numeric_limits<T>::min(); }
    static constexpr T max() { return std::numeric_limits<T>::max(); }
    static constexpr const char* typeName() { return Name; }

    constexpr Checked() = default;

    // Implicit from any whole number, checked, so `Integer i = 40000;` fails loudly instead of wrapping.
    // clang-format off
    template <class W>
        requires std::is_integral_v<W>
    constexpr Checked(W value) : value_(narrow(value)) {}

    // Widening from a narrower checked type (Integer to Long) always fits.
    template <class U, const char* N>
        requires(sizeof(U) < sizeof(T))
    constexpr Checked(Checked<U, N> other) : value_(other.value()) {}
    // clang-format on

    constexpr T value() const { return value_; }

    friend constexpr Checked operator+(Checked a, Checked b) {
        T r{};
        if (__builtin_add_overflow(a.value_, b.value_, &r))
            overflow(a, "+", b);
        return fromRaw(r);
    }
    friend constexpr Checked operator-(Checked a, Checked b) {
        T r{};
        if (__builtin_sub_overflow(a.value_, b.value_, &r))
            overflow(a, "-", b);
        return fromRaw(r);
    }
    friend constexpr Checked operator*(Checked a, Checked b) {
        T r{};
        if (__builtin_mul_overflow(a.value_, b.value_, &r))
            overflow(a, "\u00d7", b);
        return fromRaw(r);
    }
    // Whole-number division, truncating toward zero; min() / -1 does not fit.
    friend constexpr Checked operator/(Checked a, Checked b) {
        if (b.value_ == 0)
            detail::throwDivisionByZero(expression(a, "/", b));
        if (a.value_ == min() && b.value_ == -1)
            overflow(a, "/", b);
        return fromRaw(static_cast<T>(a.value_ / b.value_));
    }
    constexpr Checked operator-() const { return Checked{} - *this; }

    constexpr Checked& operator+=(Checked b) { return *this = *this + b; }
    constexpr Checked& operator-=(Checked b) { return *this = *this - b; }
    constexpr Checked& operator*=(Checked b) { return *this = *this * b; }
    constexpr Checked& operator++() { return *this += Checked{fromRaw(1)}; }
    constexpr Checked& operator--() { return *this -= Checked{fromRaw(1)}; }

    friend constexpr bool operator==(Checked a, Checked b) = default;
    friend constexpr auto operator<=>(Checked a, Checked b) = default;

private:
    static constexpr Checked fromRaw(T v) {
        Checked c;
        c.value_ = v;
        return c;
    }

    template <class W> static constexpr T narrow(W value) {
        if (!std::in_range<T>(value))
            detail::throwOverflow(Name, min(), max(), std::to_string(value));
        return static_cast<T>(value);
    }

    static std::string expression(Checked a, const char* op, Checked b) {
        return std::to_string(a.value_) + " " + op + " " + std::to_string(b.value_);
    }

    [[noreturn]] static void overflow(Checked a, const char* op, Checked b) {
        detail::throwOverflow(Name, min(), max(), expression(a, op, b));
    }

    T value_ = 0;
};

inline constexpr char integerName[] = "Integer";
inline constexpr char longName[] = "Long";

using Integer = Checked<std::int16_t, integerName>;
using Long = Checked<std::int32_t, longName>;

} // namespace rt
