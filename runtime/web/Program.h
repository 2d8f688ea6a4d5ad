// A program in the browser: its window taken over on the page, its logic object, and the clicks
// bound between. Run with --markup (under node, at build time) it writes the window's page markup.
#pragma once

#include "Click.h"
#include "WebForm.h"

#include <span>

namespace rt {

// Writes the window's markup to standard output; the site prerenders it so the page paints at once.
int writeMarkup(const FormSpec& layout);
bool markupWanted(int argc, char** argv);

template <class Logic>
int runProgram(int argc, char** argv, const FormSpec& layout, std::span<const Click<Logic>> clicks) {
    if (markupWanted(argc, argv))
        return writeMarkup(layout);
    web::WebForm form(layout);
    Logic logic(form);
    for (const Click<Logic>& click : clicks)
        form.onClick(click.control, [&logic, handler = click.handler] { (logic.*handler)(); });
    form.run();
    return 0;
}

} // namespace rt
