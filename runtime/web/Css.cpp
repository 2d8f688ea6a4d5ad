// CSS colours for layout colours: system colours are the palette's variables (page.css), so they
// follow the light or dark scheme; explicit colours are as given.
#include "Css.h"

#include "Contrast.h"
#include "Controls.h"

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
    // The desktop's choice for a palette whose text is black, as the page's light scheme's is: black
    // where it reads, otherwise whichever of black and white reads better.
    const Rgb text = readableTextOn({back.red(), back.green(), back.blue()}, {0, 0, 0});
    return text.red == 0 ? "#000000" : "#ffffff";
}

bool textOnExplicitBack(Colours colours) {
    return colours.fore.isStandard() && !colours.back.isStandard() && !colours.back.isSystem();
}

} // namespace rt::web
