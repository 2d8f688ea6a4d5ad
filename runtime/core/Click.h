// A row of a window's click table: a button name and the logic's parameterless handler for it.
#pragma once

#include <string_view>

namespace rt {

template <class Logic> struct Click {
    std::string_view control;
    void (Logic::*handler)();
};

} // namespace rt
