// Headings and throw helpers of the run-time errors, kept out of line so headers stay small.
#include "RuntimeError.h"

#include "Array.h"
#include "Checked.h"

namespace rt {

const char* describe(ErrorKind kind) noexcept {
    switch (kind) {
    case ErrorKind::Overflow: return "Overflow";
    case ErrorKind::IndexOutOfBounds: return "Index out of bounds";
    case ErrorKind::Conversion: return "Not a valid number";
    case ErrorKind::Control: return "Control error";
    }
    return "Run-time error";
}

namespace detail {

void throwOverflow(const char* typeName, long long min, long long max, const std::string& expression) {
    throw RuntimeError(ErrorKind::Overflow, "The result of " + expression + " does not fit in " +
                                                (typeName[0] == 'I' ? "an " : "a ") + typeName + " (from " +
                                                std::to_string(min) + " to " + std::to_string(max) + ").");
}

void throwDivisionByZero(const std::string& expression) {
    throw RuntimeError(ErrorKind::Overflow, "Division by zero in " + expression + ".");
}

void throwIndexOutOfBounds(long long index, int lower, int upper, int dimension, int dimensions) {
    std::string where = dimensions == 1 ? "" : dimension == 0 ? " (dimension number)" : " in dimension " + std::to_string(dimension);
    throw RuntimeError(ErrorKind::IndexOutOfBounds, "Index " + std::to_string(index) + where +
                                                        " is outside the bounds " + std::to_string(lower) +
                                                        " to " + std::to_string(upper) + ".");
}

void throwBadBounds(int lower, int upper) {
    throw RuntimeError(ErrorKind::IndexOutOfBounds, "An array cannot run from " + std::to_string(lower) +
                                                        " down to " + std::to_string(upper) + ".");
}

} // namespace detail
} // namespace rt
