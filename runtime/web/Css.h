// CSS colours of layout colours, for the page markup and for colours the logic sets later.
#pragma once

#include "Layout.h"

#include <string>

namespace rt::web {

// The CSS colour of a layout colour; empty for the standard colour (the stylesheet's own).
std::string cssColour(Colour colour);
// A readable text colour on `back` when the layout leaves the text colour standard; empty when
// `back` is standard too.
std::string cssTextOn(Colour back);
// Whether the text of a control with `colours` takes the colour that reads on an explicit background
// in the page's current scheme (the page script picks it, the core decides it): true when the
// background is explicit and the text colour standard. cssTextOn gives the light scheme's choice.
bool textOnExplicitBack(Colours colours);

} // namespace rt::web
