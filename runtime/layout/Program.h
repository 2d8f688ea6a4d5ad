// The build-time stand-in for a program's binding that writes its window's layout table as JSON:
// the same main, built against this header, writes the one copy of the layout that scripts and
// harnesses read (layouts.json), so none of them keeps numbers of its own.
#pragma once

#include "Click.h"
#include "Layout.h"

#include <span>

namespace rt {

int writeLayout(const FormLayout& layout);

template <class Logic> int runProgram(int, char**, const FormLayout& layout, std::span<const Click<Logic>>) {
    return writeLayout(layout);
}

} // namespace rt
