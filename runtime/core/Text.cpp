// Number-to-text and text-to-number conversion in one accepted form, and character repetition.
#include "Text.h"

#include "Refusal.h"
#include "RuntimeError.h"

#include <cstdint>

namespace rt {

namespace detail {

// The errors are thrown from here, where there is nothing of the conversion's own to destroy; the
// message is made only once the text is refused. Out of line, so that the conversions calling them
// stay free of what a throw costs.
[[noreturn, gnu::noinline]] void refuse(std::string_view text, Refusal why, std::size_t at, long long min,
                                        long long max) {
    throw RuntimeError(ErrorKind::Conversion, refusalMessage(text, why, at, min, max));
}

[[noreturn, gnu::noinline]] void refuseCount(long long count) {
    throw RuntimeError(ErrorKind::IndexOutOfBounds,
                       "A text cannot hold " + std::to_string(count) + " copies of a character.");
}

} // namespace detail

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

template <class Target> Target parseWhole(std::string_view text) {
    using T = typename Target::value_type;
    using detail::Refusal;
    constexpr long long low = Target::min(), high = Target::max();
    std::string_view rest = text;
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    if (rest.empty())
        detail::refuse(text, Refusal::Empty, 0, low, high);

    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty())
        detail::refuse(text, Refusal::SignOnly, 0, low, high);
    if (const std::size_t bad = rest.find_first_not_of("0123456789"); bad != std::string_view::npos)
        detail::refuse(text, Refusal::NotADigit, static_cast<std::size_t>(rest.data() - text.data()) + bad,
                       low, high);

    // Accumulate toward the negative side, which holds one more value than the positive side.
    std::int64_t value = 0;
    for (char digit : rest) {
        value = value * 10 - (digit - '0');
        if (value < low)
            detail::refuse(text, negative ? Refusal::TooSmall : Refusal::TooLarge, 0, low, high);
    }
    if (!negative) {
        value = -value;
        if (value > high)
            detail::refuse(text, Refusal::TooLarge, 0, low, high);
    }
    return Target(static_cast<T>(value));
}

} // namespace

std::string toText(long long value) {
    return std::to_string(value);
}
std::string toText(Integer value) {
    return std::to_string(value.value());
}
std::string toText(Long value) {
    return std::to_string(value.value());
}

Integer toInteger(std::string_view text) {
    return parseWhole<Integer>(text);
}
Long toLong(std::string_view text) {
    return parseWhole<Long>(text);
}

std::string repeat(char c, Integer count) {
    if (count.value() < 0)
        detail::refuseCount(count.value());
    return std::string(static_cast<std::size_t>(count.value()), c);
}

} // namespace rt
