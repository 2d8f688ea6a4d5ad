// A window's page markup, made from its layout table at build time, so a page paints its window
// before any script runs; the browser binding then takes these elements over by id.
#pragma once

#include "Layout.h"

#include <string>
#include <string_view>

namespace rt::web {

std::string escapeHtml(std::string_view text);

// <section class="form" id=NAME aria-label=CAPTION> with its title bar, client area, printed
// report and controls (in tab order, so the page's own focus order is the tab index order).
std::string formMarkup(const FormLayout& form);

// The page's font rule: the core's window font, its faces in order, then CSS's sans-serif.
std::string windowFontStyle();

// The style sheet rules that place the client area and every control of formMarkup(form), with
// their layout colours.
std::string formStyle(const FormLayout& form);

} // namespace rt::web
