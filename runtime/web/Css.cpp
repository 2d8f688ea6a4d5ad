// CSS colours for layout colours: system colours are the palette's variables (page.css), so they
// follow the light or dark scheme; explicit colours are as given.
#include "Css.h"

#include "Controls.h"

#include <cmath>

namespace rt::web {

namespace {

const char* systemVariable(std::uint8_t index) {
    const auto role = systemRole(index);
    if (!role)
        return "face"; // an index no layout names: the window face, as on the desktop
    switch (*role) {
    case SystemRole::Menu:
        return "sys-menu";
    case SystemRole::Window:
        return "sys-window";
    case SystemRole::ActiveBorder:
        return "sys-active-border";
    case SystemRole::HighlightText:
        return "sys-highlight-text";
    }
    return "face";
}

// Without printf, which would be most of the module.
std::string hex(Colour colour) {
    constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (int channel : {colour.red(), colour.green(), colour.blue()}) {
        text += digits[channel >> 4];
        text += digits[channel & 15];
    }
    return text;
}

// Relative luminance (WCAG 2) of an explicit colour. Not the core's Contrast: its std::pow adds
// about 6 KB gzipped to every page.
double luminance(Colour colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // t^2.5 for the curve's t^2.4: the same choice of text colour, with no pow in the module.
        const double t = (c + 0.055) / 1.055;
        return c <= 0.03928 ? c / 12.92 : t * t * std::sqrt(t);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

} // namespace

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

} // namespace rt::web
