// The headings of the run-time errors.
#include "RuntimeError.h"

namespace rt {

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
