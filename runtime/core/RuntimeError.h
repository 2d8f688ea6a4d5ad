// The one error type of the run time: raised by checked arithmetic, arrays, conversions and controls.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

enum class ErrorKind {
    Overflow,         // Integer or Long arithmetic left its range
    IndexOutOfBounds, // an array index outside the declared bounds
    Conversion,       // text that is not a number of the wanted type
    Control,          // no control of that name and kind, or a failing control operation
};

// The message is written for the person at the window: it says what went wrong in their words.
// message() keeps its length; what() is a C string, which a NUL in quoted text would cut short.
class RuntimeError : public std::runtime_error {
public:
    // Out of line: every throw would otherwise carry its own copy of the two string copies.
    RuntimeError(ErrorKind kind, const std::string& message);

    ErrorKind kind() const noexcept { return kind_; }
    const std::string& message() const noexcept { return message_; }

private:
    ErrorKind kind_;
    std::string message_;
};

// A short heading for a kind of error, shown above the message in the error report.
const char* describe(ErrorKind kind) noexcept;

} // namespace rt
