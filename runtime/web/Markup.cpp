// Page markup from a layout table. Geometry is twips / 15 in CSS px, like the desktop's logical pixels.
#include "Markup.h"

#include "Controls.h"

#include <cmath>
#include <cstdio>

namespace rt::web {

namespace {

const char* systemVariable(std::uint8_t index) {
    const auto role = systemRole(index);
    if (!role)
        return "face"; // an index no layout names: the window face, as on the desktop
    switch (*role) {
    case SystemRole::Menu: return "sys-menu";
    case SystemRole::Window: return "sys-window";
    case SystemRole::ActiveBorder: return "sys-active-border";
    case SystemRole::HighlightText: return "sys-highlight-text";
    }
    return "face";
}

std::string hex(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red(), colour.green(), colour.blue());
    return text;
}

// Relative luminance (WCAG 2) of an explicit colour.
double luminance(Colour colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

std::string px(int twips) { return std::to_string(pixels(twips)) + "px"; }

std::string style(const ControlSpec& row) {
    std::string s = "left:" + px(row.left) + ";top:" + px(row.top) + ";width:" + px(row.width) +
                    ";height:" + px(row.height);
    if (const std::string back = cssColour(row.colours.back); !back.empty())
        s += ";background-color:" + back;
    if (const std::string fore = cssColour(row.colours.fore); !fore.empty())
        s += ";color:" + fore;
    else if (const std::string on = cssTextOn(row.colours.back); !on.empty())
        s += ";color:" + on;
    return s;
}

std::string attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + escapeHtml(value) + "\"";
}

std::string control(const ControlSpec& row, bool focusFirst) {
    const std::string common = attribute("id", row.name) +
                               attribute("class", row.colours.fore.isStandard() ? "ctl" : "ctl fore") +
                               attribute("style", style(row)) + (focusFirst ? " autofocus" : "");
    const std::string off = row.enabledAtStart ? "" : " disabled";
    switch (row.kind) {
    case Kind::Button:
        return "<button type=\"button\"" + common + off + ">" + escapeHtml(row.caption) + "</button>";
    case Kind::TextBox:
        return "<input type=\"text\" autocomplete=\"off\" spellcheck=\"false\"" + common +
               attribute("aria-label", row.accessibleName) + attribute("value", row.caption) + off + ">";
    case Kind::ListBox:
        return "<div role=\"listbox\"" + common + attribute("aria-label", row.accessibleName) +
               (row.enabledAtStart ? " tabindex=\"0\"" : " aria-disabled=\"true\"") + "></div>";
    case Kind::Label:
        return "<div" + common + " aria-live=\"polite\">" + escapeHtml(row.caption) + "</div>";
    }
    return {};
}

} // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string cssColour(Colour colour) {
    if (colour.isStandard())
        return {};
    if (colour.isSystem())
        return std::string("var(--") + systemVariable(colour.systemIndex()) + ")";
    return hex(colour);
}

std::string cssTextOn(Colour back) {
    if (back.isStandard())
        return {};
    if (back.isSystem())
        return std::string("var(--") + systemVariable(back.systemIndex()) + "-on)";
    // Black or white, whichever reads better on the explicit colour.
    return luminance(back) > 0.179 ? "#000000" : "#ffffff";
}

std::string formMarkup(const FormSpec& form) {
    const ControlSpec* first = startFocus(form);
    std::string client = "width:" + px(form.clientWidth) + ";height:" + px(form.clientHeight);
    if (const std::string back = cssColour(form.background); !back.empty())
        client += ";background-color:" + back + ";color:" + cssTextOn(form.background);
    std::string s = "<section class=\"form\"" + attribute("id", form.name) + attribute("aria-label", form.caption) +
                    "><div class=\"titlebar\" aria-hidden=\"true\">" + escapeHtml(form.caption) +
                    "</div><div class=\"client\"" + attribute("style", client) + "><pre id=\"print\"" +
                    attribute("style", "tab-size:" + std::to_string(form.printTabStop / twipsPerPixel) + "px") +
                    "></pre>";
    for (const ControlSpec* row : tabOrder(form))
        s += control(*row, row == first);
    for (const ControlSpec& row : form.controls)
        if (row.kind == Kind::Label)
            s += control(row, false);
    return s + "</div></section>";
}

} // namespace rt::web
