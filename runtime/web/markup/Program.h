// The build-time stand-in for a program's binding: the same main, built against this header, writes
// the window's page markup instead of running, so every page carries its window prerendered.
#pragma once

#include "Click.h"
#include "Layout.h"

#include <span>

namespace rt {

int writeMarkup(const FormLayout& layout);

template <class Logic> int runProgram(int, char**, const FormLayout& layout, std::span<const Click<Logic>>) {
    return writeMarkup(layout);
}

} // namespace rt
