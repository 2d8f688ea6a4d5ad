// Number-to-text and text-to-number conversion in one accepted form, and character repetition.
#include "Text.h"

#include "Refusal.h"
#include "RuntimeError.h"

#include <cstdint>

namespace rt {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The message is made only once the text is refused, and nothing of the conversion's own is left
// to destroy when it throws.
template <class Target>
[[noreturn]] void refuse(std::string_view text, detail::Refusal why, std::size_t at = 0) {
    throw RuntimeError(ErrorKind::Conversion,
                       detail::refusalMessage(text, why, at, Target::min(), Target::max()));
}

template <class Target> Target parseWhole(std::string_view text) {
    using T = typename Target::value_type;
    using detail::Refusal;
    std::string_view rest = text;
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    if (rest.empty())
        refuse<Target>(text, Refusal::Empty);

    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty())
        refuse<Target>(text, Refusal::SignOnly);
    if (const std::size_t bad = rest.find_first_not_of("0123456789"); bad != std::string_view::npos)
        refuse<Target>(text, Refusal::NotADigit, static_cast<std::size_t>(rest.data() - text.data()) + bad);

    // Accumulate toward the negative side, which holds one more value than the positive side.
    std::int64_t value = 0;
    for (char digit : rest) {
        value = value * 10 - (digit - '0');
        if (value < static_cast<std::int64_t>(Target::min()))
            refuse<Target>(text, negative ? Refusal::TooSmall : Refusal::TooLarge);
    }
    if (!negative) {
        value = -value;
        if (value > static_cast<std::int64_t>(Target::max()))
            refuse<Target>(text, Refusal::TooLarge);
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
        throw RuntimeError(ErrorKind::IndexOutOfBounds,
                           "A text cannot hold " + std::to_string(count.value()) + " copies of a character.");
    return std::string(static_cast<std::size_t>(count.value()), c);
}

} // namespace rt
