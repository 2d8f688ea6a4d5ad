// The bounds errors of arrays, kept out of line so the header stays small.
#include "Array.h"

namespace rt {
namespace detail {

void throwIndexOutOfBounds(long long index, int lower, int upper, int dimension, int dimensions) {
    std::string where = dimensions == 1  ? ""
                        : dimension == 0 ? " (dimension number)"
                                         : " in dimension " + std::to_string(dimension);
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
