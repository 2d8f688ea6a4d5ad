// Differential fuzz target for checked arithmetic and bounded arrays: operands and bounds come from
// the input's bytes; every result must equal the exact (64-bit) result when that fits the type, and
// an Overflow error must be raised exactly when it does not; an array access must reach its element
// exactly when the index lies within the declared bounds, and raise IndexOutOfBounds otherwise.
#include "Array.h"
#include "Checked.h"
#include "RuntimeError.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void mismatch(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Reads the next value of type V from the input, or zero once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    template <class V> V next() {
        V value{};
        const std::size_t n = std::min(sizeof(V), size_ - used_);
        std::memcpy(&value, data_ + used_, n);
        used_ += n;
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// Runs `op`; returns its value, or nothing when it raised an error of `kind`. Any other outcome stops.
template <class F> std::optional<long long> outcome(F op, rt::ErrorKind kind, const std::string& what) {
    try {
        return static_cast<long long>(op());
    } catch (const rt::RuntimeError& error) {
        if (error.kind() != kind)
            mismatch(what + ": raised another kind of error: " + error.message());
        return std::nullopt;
    }
}

template <class Target> void checkArithmetic(typename Target::value_type x, typename Target::value_type y) {
    const Target a(x), b(y);
    const long long wa = x, wb = y;
    const auto fits = [](long long v) { return v >= Target::min() && v <= Target::max(); };
    const auto expect = [&](const char* op, std::optional<long long> got, std::optional<long long> exact) {
        const std::optional<long long> wanted = exact && fits(*exact) ? exact : std::nullopt;
        if (got != wanted)
            mismatch(std::string(Target::typeName()) + " " + std::to_string(wa) + " " + op + " " +
                     std::to_string(wb) + ": got " + (got ? std::to_string(*got) : "an Overflow error") +
                     ", wanted " + (wanted ? std::to_string(*wanted) : "an Overflow error"));
    };
    const auto overflow = rt::ErrorKind::Overflow;
    expect("+", outcome([&] { return (a + b).value(); }, overflow, "+"), wa + wb);
    expect("-", outcome([&] { return (a - b).value(); }, overflow, "-"), wa - wb);
    expect("*", outcome([&] { return (a * b).value(); }, overflow, "*"), wa * wb);
    // Division truncates toward zero; by zero it is an Overflow error too.
    expect("/", outcome([&] { return (a / b).value(); }, overflow, "/"),
           wb == 0 ? std::nullopt : std::optional<long long>(wa / wb));
    expect("negated", outcome([&] { return (-a).value(); }, overflow, "negation"), -wa);
    // A wider whole number stored into the type is checked the same way.
    const long long wide = wa * 65536 + wb;
    expect("stored from", outcome([&] { return Target(wide).value(); }, overflow, "narrowing"), wide);
}

void checkArray(std::int16_t lower, std::int16_t upper, std::int32_t index) {
    const auto bounds = rt::ErrorKind::IndexOutOfBounds;
    std::optional<rt::Array<rt::Long>> array;
    try {
        array.emplace(lower, upper);
    } catch (const rt::RuntimeError& error) {
        if (error.kind() != bounds || upper >= lower)
            mismatch("Array(" + std::to_string(lower) + ", " + std::to_string(upper) + ") raised " +
                     error.message());
        return;
    }
    if (upper < lower)
        mismatch("Array(" + std::to_string(lower) + ", " + std::to_string(upper) + ") was built");
    if (array->lbound().value() != lower || array->ubound().value() != upper ||
        array->size() != static_cast<std::size_t>(upper - lower + 1))
        mismatch("bounds or size differ from the declaration");
    const bool inside = index >= lower && index <= upper;
    const auto got = outcome(
        [&] {
            (*array)(index) = rt::Long(index);
            return (*array)(index).value();
        },
        bounds, "index " + std::to_string(index));
    if (got != (inside ? std::optional<long long>(index) : std::nullopt))
        mismatch("index " + std::to_string(index) + " of an array from " + std::to_string(lower) + " to " +
                 std::to_string(upper) + (inside ? " was refused" : " was reached"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const auto i1 = bytes.next<std::int16_t>(), i2 = bytes.next<std::int16_t>();
    const auto l1 = bytes.next<std::int32_t>(), l2 = bytes.next<std::int32_t>();
    checkArithmetic<rt::Integer>(i1, i2);
    checkArithmetic<rt::Long>(l1, l2);
    const auto lower = bytes.next<std::int16_t>(), upper = bytes.next<std::int16_t>();
    checkArray(lower, upper, bytes.next<std::int32_t>());
    return 0;
}
