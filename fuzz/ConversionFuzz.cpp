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

// Well-formed UTF-8: no stray continuation byte, no cut or overlong sequence, no surrogate.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                return false;
            code = code << 6 | (next & 0x3Fu);
        }
        constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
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
        // The message is shown to a person: it quotes their text, so it must stay readable text.
        if (isUtf8(text) && !isUtf8(error.what()))
            mismatch(Target::typeName(), text, std::string("the message is not UTF-8: ") + error.what());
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
