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

// A control character, a bidirectional embedding, override or isolate other than the isolate pair
// around the quote, or a zero-width character, found raw in a message (which is UTF-8 by then).
std::optional<std::string> hiddenIn(std::string_view message) {
    int isolates = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7F)
            return "a control character at byte " + std::to_string(i);
        if (c == 0xE2 && i + 2 < message.size() && static_cast<unsigned char>(message[i + 1]) == 0x80) {
            const auto low = static_cast<unsigned char>(message[i + 2]);
            if ((low >= 0x8B && low <= 0x8F) || (low >= 0xAA && low <= 0xAE))
                return "a zero-width or bidirectional character at byte " + std::to_string(i);
        }
        if (c == 0xE2 && i + 2 < message.size() && static_cast<unsigned char>(message[i + 1]) == 0x81) {
            const auto low = static_cast<unsigned char>(message[i + 2]);
            if (low == 0xA8)
                ++isolates;
            else if (low == 0xA9 && --isolates < 0)
                return "an unpaired POP DIRECTIONAL ISOLATE at byte " + std::to_string(i);
            else if (low >= 0xA6 && low <= 0xA7)
                return "a directional isolate at byte " + std::to_string(i);
        }
    }
    if (isolates != 0)
        return std::string("an isolate left open");
    return std::nullopt;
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
        const std::string& message = error.message();
        if (message.empty())
            mismatch(Target::typeName(), text, "refused without a message");
        // The message is shown to a person: it quotes their text, so it must stay readable text,
        // whatever bytes were given, with nothing in it that hides or reorders what it shows.
        if (!isUtf8(message))
            mismatch(Target::typeName(), text, "the message is not UTF-8: " + message);
        if (const auto hidden = hiddenIn(message))
            mismatch(Target::typeName(), text, "the message holds a hidden character raw: " + *hidden);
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
