// A reading of the accepted number form written apart from the run time, on std::from_chars, so
// tests can check the run time's conversions against it instead of against themselves.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace reference {

// The accepted form: optional blanks (space or TAB), an optional + or -, one or more ASCII digits,
// optional blanks. Returns the value, or nothing when the text is not in that form or out of T's range.
template <class T> std::optional<T> parseWhole(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);

    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    // One sign at most, and a digit right after it: from_chars alone would take "-" and not "+".
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;

    // The minus goes back in front of the digits, so the most negative value still fits.
    const char* begin = negative ? text.data() - 1 : text.data();
    const char* end = text.data() + text.size();
    T value{};
    const auto [stop, error] = std::from_chars(begin, end, value, 10);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

} // namespace reference
