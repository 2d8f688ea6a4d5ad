// The build-time stand-in for a program's binding: the same main, built against this header, writes
// the window's page markup instead of running, so every page carries its window prerendered.
#pragma once

#include "Click.h"
#include "Layout.h"

#include <span>

namespace rt {

// Writes the window's markup, or with the argument "css" its style sheet rules.
int writeMarkup(const FormLayout& layout, int argc, char** argv);

template <class Logic>
int runProgram(int argc, char** argv, const FormLayout& layout, std::span<const Click<Logic>>) {
    return writeMarkup(layout, argc, argv);
}

} // namespace rt
