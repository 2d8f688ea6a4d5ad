// The overflow errors of checked arithmetic, kept out of line so the header stays small.
#include "Checked.h"

namespace rt {
namespace detail {

void throwOverflow(const char* typeName, long long min, long long max, const std::string& expression) {
    throw RuntimeError(ErrorKind::Overflow, "The result of " + expression + " does not fit in " +
                                                (typeName[0] == 'I' ? "an " : "a ") + typeName + " (from " +
                                                std::to_string(min) + " to " + std::to_string(max) + ").");
}

void throwDivisionByZero(const std::string& expression) {
    throw RuntimeError(ErrorKind::Overflow, "Division by zero in " + expression + ".");
}

} // namespace detail
} // namespace rt
