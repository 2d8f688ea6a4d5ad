// A program in the browser: its window taken over on the page, its logic object, and the clicks
// bound between.
#pragma once

#include "ArrayBridge.h"
#include "Click.h"
#include "WebForm.h"

#include <span>

namespace rt {

template <class Logic>
int runProgram(int, char**, const FormLayout& layout, std::span<const Click<Logic>> clicks) {
    web::attachArrays();
    web::WebForm form(layout);
    Logic logic(form);
    for (const Click<Logic>& click : clicks)
        form.onClick(click.control, [&logic, handler = click.handler] { (logic.*handler)(); });
    form.run();
    return 0;
}

} // namespace rt
