// The font of every window, the same in both bindings: pinned, because the printed report's line
// height and whether captions and labels fit their cells depend on it. Each binding only spells it
// in its toolkit's terms, ending with its own name for the machine's sans-serif face.
#pragma once

#include <span>
#include <string_view>

namespace rt {

struct WindowFont {
    std::span<const std::string_view> faces; // asked for in order; the first the machine has is used
    int points;                              // the size in typographic points (1/72 inch)
};

WindowFont windowFont();

} // namespace rt
