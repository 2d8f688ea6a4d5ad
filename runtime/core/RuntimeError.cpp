// The run-time error and the headings of its kinds.
#include "RuntimeError.h"

namespace rt {

RuntimeError::RuntimeError(ErrorKind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind), message_(message) {
}

const char* describe(ErrorKind kind) noexcept {
    switch (kind) {
    case ErrorKind::Overflow:
        return "Overflow";
    case ErrorKind::IndexOutOfBounds:
        return "Index out of bounds";
    case ErrorKind::Conversion:
        return "Not a valid number";
    case ErrorKind::Control:
        return "Control error";
    }
    return "Run-time error";
}

} // namespace rt
