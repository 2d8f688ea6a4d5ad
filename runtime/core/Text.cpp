// Number-to-text and text-to-number conversion in one accepted form, and character repetition.
#include "Text.h"

#include "RuntimeError.h"

#include <charconv>
#include <cstdint>

namespace rt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Quotes the offending text for the error message, shortened so a pasted novel stays readable. The
// text is UTF-8, so the cut backs off to the start of a character instead of splitting one.
std::string quoted(std::string_view text) {
    constexpr std::size_t longest = 40;
    if (text.size() <= longest)
        return "\"" + std::string(text) + "\"";
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

template <class Target>
Target parseWhole(std::string_view text) {
    using T = typename Target::value_type;
    const std::string range = " Enter a whole number from " + std::to_string(Target::min()) + " to " +
                              std::to_string(Target::max()) + ".";
    std::string_view rest = text;
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back()))
        rest.remove_suffix(1);
    if (rest.empty())
        throw RuntimeError(ErrorKind::Conversion, "No number was given." + range);

    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string_view::npos)
        throw RuntimeError(ErrorKind::Conversion, quoted(text) + " is not a whole number." + range);

    // Accumulate toward the negative side, which holds one more value than the positive side.
    std::int64_t value = 0;
    for (char digit : rest) {
        value = value * 10 - (digit - '0');
        if (value < static_cast<std::int64_t>(Target::min()))
            throw RuntimeError(ErrorKind::Conversion, quoted(text) + " is too large." + range);
    }
    if (!negative) {
        value = -value;
        if (value > static_cast<std::int64_t>(Target::max()))
            throw RuntimeError(ErrorKind::Conversion, quoted(text) + " is too large." + range);
    }
    return Target(static_cast<T>(value));
}

} // namespace

std::string toText(long long value) { return std::to_string(value); }
std::string toText(Integer value) { return std::to_string(value.value()); }
std::string toText(Long value) { return std::to_string(value.value()); }

Integer toInteger(std::string_view text) { return parseWhole<Integer>(text); }
Long toLong(std::string_view text) { return parseWhole<Long>(text); }

std::string repeat(char c, Integer count) {
    if (count.value() < 0)
        throw RuntimeError(ErrorKind::IndexOutOfBounds,
                           "A text cannot hold " + std::to_string(count.value()) + " copies of a character.");
    return std::string(static_cast<std::size_t>(count.value()), c);
}

} // namespace rt
