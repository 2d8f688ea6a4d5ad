// A layout table as JSON: places in twips as the table has them and in logical pixels as the
// bindings round them, colours as #rrggbb or the system colour's role.
#include "Program.h"

#include "Controls.h"

#include <cstdio>
#include <string>

namespace rt {

namespace {

// Returns the text with its surrounding quotes, so callers add none. Only a quote, a backslash and
// bytes below 0x20 are escaped; the bytes of a UTF-8 character pass through unchanged.
std::string quoted(std::string_view text) {
    constexpr char digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more would be negative, pass the test below 0x20
        // and be escaped as a control.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string colour(Colour c) {
    if (c.isSystem()) {
        const auto role = systemRole(c.systemIndex());
        // A system colour with no role is still written, by its index, so the reader can tell it
        // from a missing one.
        if (!role)
            return "\"system " + std::to_string(c.systemIndex()) + "\"";
        switch (*role) {
        case SystemRole::Menu:
            return "\"menu\"";
        case SystemRole::Window:
            return "\"window\"";
        case SystemRole::ActiveBorder:
            return "\"activeBorder\"";
        case SystemRole::HighlightText:
            return "\"highlightText\"";
        }
    }
    constexpr char digits[] = "0123456789abcdef";
    std::string hex = "\"#";
    for (const int channel : {c.red(), c.green(), c.blue()}) {
        // One digit for each half of the channel, which must lie in 0 to 255: 31 gives "1f", and 5
        // gives "05" with its leading zero.
        hex += digits[channel >> 4];
        hex += digits[channel & 15];
    }
    return hex + "\"";
}

// The opening bracket makes the length 1, so a longer text means a number is already there and a
// comma is due.
std::string numbers(std::initializer_list<int> values) {
    std::string out = "[";
    for (const int v : values)
        out += (out.size() > 1 ? ", " : "") + std::to_string(v);
    return out + "]";
}

const char* kind(Kind k) {
    switch (k) {
    case Kind::Button:
        return "button";
    case Kind::ListBox:
        return "listbox";
    case Kind::TextBox:
        return "textbox";
    case Kind::Label:
        return "label";
    }
    return "control";
}

// Both places list left, top, width and height in that order. Each pixel number is rounded from
// its own twips, not from the others. The accessible name and the colours are left out when they
// have nothing to add, so a reader must accept their absence.
std::string control(const ControlRow& row) {
    std::string s = "{\"name\": " + quoted(row.name) + ", \"kind\": \"" + kind(row.kind) +
                    "\", \"caption\": " + quoted(row.caption) +
                    ", \"twips\": " + numbers({row.left, row.top, row.width, row.height}) + ", \"place\": " +
                    numbers({pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)}) +
                    ", \"enabled\": " + (row.enabledAtStart ? "true" : "false") +
                    ", \"tabIndex\": " + std::to_string(row.tabIndex);
    if (!row.accessibleName.empty())
        s += ", \"accessibleName\": " + quoted(row.accessibleName);
    if (!row.colours.back.isStandard() || !row.colours.fore.isStandard()) {
        s += ", \"colours\": {";
        if (!row.colours.back.isStandard())
            s += "\"back\": " + colour(row.colours.back);
        // The comma depends on whether "back" was written: with only a fore colour the object must
        // not start with one.
        if (!row.colours.fore.isStandard())
            s += std::string(row.colours.back.isStandard() ? "" : ", ") +
                 "\"fore\": " + colour(row.colours.fore);
        s += "}";
    }
    return s + "}";
}

} // namespace

int writeLayout(const FormLayout& layout) {
    std::string s = "{\"form\": " + quoted(layout.name) + ", \"caption\": " + quoted(layout.caption) +
                    ", \"client\": " + numbers({pixels(layout.clientWidth), pixels(layout.clientHeight)}) +
                    ", \"clientTwips\": " + numbers({layout.clientWidth, layout.clientHeight}) +
                    ", \"printTabStop\": " + std::to_string(layout.printTabStop);
    if (!layout.background.isStandard())
        s += ", \"background\": " + colour(layout.background);
    s += ", \"controls\": [";
    // The separator goes before each control, so none trails after the last, and a form without
    // controls gives [].
    for (std::size_t i = 0; i < layout.controls.size(); ++i)
        s += std::string(i ? ",\n  " : "\n  ") + control(layout.controls[i]);
    s += "]}\n";
    // fwrite may only have filled the buffer; a full disk can show first at the flush, so both
    // must succeed for the result 0.
    const bool written = std::fwrite(s.data(), 1, s.size(), stdout) == s.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace rt
