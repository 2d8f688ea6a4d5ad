// A window's page markup, made from its layout table: the same elements the page is built with
// whether they come prerendered in the HTML or are inserted when the program starts.
#pragma once

#include "Layout.h"

#include <string>
#include <string_view>

namespace rt::web {

std::string escapeHtml(std::string_view text);

// The CSS colour of a layout colour; empty for the standard colour (the stylesheet's own).
std::string cssColour(Colour colour);
// A readable text colour on `back` when the layout leaves the text colour standard; empty when
// `back` is standard too.
std::string cssTextOn(Colour back);

// <section class="form" id=NAME aria-label=CAPTION> with its title bar, client area, printed
// report and controls (in tab order, so the page's own focus order is the tab index order).
std::string formMarkup(const FormSpec& form);

} // namespace rt::web
