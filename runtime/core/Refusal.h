// Why a text is not a whole number, and the message that tells the person at the window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::detail {

enum class Refusal {
    Empty,     // nothing but blanks
    SignOnly,  // a sign and no digit
    NotADigit, // a character that is no digit at `at`
    TooSmall,
    TooLarge,
};

// The message of the error, ending in the range the number must be in.
std::string refusalMessage(std::string_view text, Refusal why, std::size_t at, long long min, long long max);

} // namespace rt::detail
