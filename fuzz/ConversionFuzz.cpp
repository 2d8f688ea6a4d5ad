// Differential fuzz target: every text either converts to the value the independent reference reads,
// or raises a Conversion error exactly when the reference refuses it, for Integer and for Long.
#include "ReferenceNumber.h"
#include "RuntimeError.h"
#include "Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void mismatch(const char* typeName, std::string_view text, const std::string& what) {
    std::fprintf(stderr, "%s conversion of %zu bytes:", typeName, text.size());
    for (unsigned char c : text)
        std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n  %s\n", what.c_str());
    std::abort();
}

template <class Target, class Convert> void check(std::string_view text, Convert convert) {
    using T = typename Target::value_type;
    const std::optional<T> expected = reference::parseWhole<T>(text);
    std::optional<Target> got;
    try {
        got = convert(text);
    } catch (const rt::RuntimeError& error) {
        if (error.kind() != rt::ErrorKind::Conversion)
            mismatch(Target::typeName(), text, std::string("raised another kind of error: ") + error.what());
        if (expected)
            mismatch(Target::typeName(), text, "refused, the reference reads " + std::to_string(*expected));
        if (std::string_view(error.what()).empty())
            mismatch(Target::typeName(), text, "refused without a message");
        return;
    }
    // Any other exception leaves this function and libFuzzer reports it as a crash.
    if (!expected)
        mismatch(Target::typeName(), text,
                 "accepted as " + std::to_string(got->value()) + ", the reference refuses it");
    if (got->value() != *expected)
        mismatch(Target::typeName(), text,
                 "read as " + std::to_string(got->value()) + ", the reference reads " +
                     std::to_string(*expected));
    // The number's own text reads back to the same number.
    if (convert(rt::toText(*got)) != *got)
        mismatch(Target::typeName(), text, "toText of the value does not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check<rt::Integer>(text, [](std::string_view t) { return rt::toInteger(t); });
    check<rt::Long>(text, [](std::string_view t) { return rt::toLong(t); });
    return 0;
}
