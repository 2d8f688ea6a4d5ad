// The messages of a refused conversion: the text quoted as a person can read it, and why it is not
// a number. Nothing here throws, so the browser build makes these strings without the cost of
// unwinding (runtime/core/CMakeLists.txt).
#include "Refusal.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace rt::detail {

namespace {

// One UTF-8 sequence: its code point and length, or length 0 for a byte that starts none.
struct Decoded {
    char32_t code;
    std::size_t length;
};

Decoded decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size())
        return {0, 0};
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next >> 6) != 0x2)
            return {0, 0};
        code = code << 6 | (next & 0x3Fu);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

// Characters that do not show as themselves: controls and line breaks, every blank but the space,
// zero-width and joining characters, fillers, variation selectors, and the bidirectional controls
// that could reorder the message around the quote.
bool isHidden(char32_t c) {
    constexpr struct {
        char32_t first, last;
    } hidden[] = {
        {0x0000, 0x001F},   {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},
        {0x115F, 0x1160},   {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F},   {0x2000, 0x200F},
        {0x2028, 0x202F},   {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    for (const auto& range : hidden)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}

std::string codePoint(char32_t c) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(c), 16).ptr;
    std::string hex(digits, end);
    for (char& d : hex)
        d = static_cast<char>(std::toupper(static_cast<unsigned char>(d)));
    return "U+" + std::string(hex.size() < 4 ? 4 - hex.size() : 0, '0') + hex;
}

std::string byteValue(unsigned char b) {
    constexpr char hex[] = "0123456789ABCDEF";
    return std::string("0x") + hex[b >> 4] + hex[b & 0xF];
}

// The text as a person can read it: a hidden character as <U+00A0>, a byte that is not UTF-8 as
// <0xFF>, everything else as typed.
std::string visible(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decode(text, at);
        if (d.length == 0) {
            out += "<" + byteValue(static_cast<unsigned char>(text[at])) + ">";
            ++at;
            continue;
        }
        if (isHidden(d.code))
            out += "<" + codePoint(d.code) + ">";
        else
            out.append(text.substr(at, d.length));
        at += d.length;
    }
    return out;
}

// Quotes the offending text for the error message, shortened so a pasted novel stays readable. The
// cut backs off to the start of a character instead of splitting one. FIRST STRONG ISOLATE and POP
// DIRECTIONAL ISOLATE around it keep right-to-left text inside from reordering the words outside.
std::string quoted(std::string_view text) {
    constexpr std::size_t longest = 40;
    constexpr std::string_view isolate = "\u2068", popIsolate = "\u2069";
    std::string_view kept = text;
    std::string_view more;
    if (text.size() > longest) {
        std::size_t cut = longest;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        kept = text.substr(0, cut);
        more = "...";
    }
    return "\"" + std::string(isolate) + visible(kept) + std::string(more) + std::string(popIsolate) + "\"";
}

// Why the character at `at` has no place in a number, when the quote alone may not say it: it is
// invisible or not ASCII (a no-break space, a digit of another script). Plain ASCII and a TAB (a
// blank, but not between digits) need no more.
std::string whyRefused(std::string_view text, std::size_t at) {
    const Decoded d = decode(text, at);
    if (d.length == 0)
        return ": the byte " + byteValue(static_cast<unsigned char>(text[at])) + " is not UTF-8 text.";
    if ((d.code >= 0x20 && d.code < 0x7F) || d.code == '\t')
        return ".";
    const std::string shown = isHidden(d.code) ? "" : " " + quoted(text.substr(at, d.length));
    return ": " + codePoint(d.code) + shown + " is not a digit 0 to 9, a space or a TAB.";
}

} // namespace

std::string refusalMessage(std::string_view text, Refusal why, std::size_t at, long long min, long long max) {
    const std::string range =
        " Enter a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".";
    switch (why) {
    case Refusal::Empty:
        return "No number was given." + range;
    case Refusal::SignOnly:
        return quoted(text) + " is not a whole number." + range;
    case Refusal::NotADigit:
        return quoted(text) + " is not a whole number" + whyRefused(text, at) + range;
    case Refusal::TooSmall:
        return quoted(text) + " is too small." + range;
    case Refusal::TooLarge:
        break;
    }
    return quoted(text) + " is too large." + range;
}

} // namespace rt::detail
