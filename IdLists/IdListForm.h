// The one window shape of the ID list viewers: a Display button above a list box, Exit bottom right.
// The viewers differ only in the window's name and caption and in the list box's place and size.
#pragma once

#include "Click.h"
#include "Layout.h"

#include <array>
#include <span>
#include <string_view>

namespace idlists {

// Twips, from the top-left corner of the client area.
struct Rect {
    int left, top, width, height;
};

constexpr std::array<rt::ControlRow, 3> controls(Rect list) {
    using rt::Colours;
    using rt::enabled;
    using rt::Kind;
    // clang-format off
    return {{
        // name         kind           caption        left       top       width       height       enabled  colours              tab
        {"cmdExit",     Kind::Button,  "Exit",        3720,      2640,     735,        495,         enabled, Colours::standard(), 2},
        {"lstIDs",      Kind::ListBox, "",            list.left, list.top, list.width, list.height, enabled, Colours::standard(), 1,
         "Student IDs"},
        {"cmdDisplay",  Kind::Button,  "Display IDs", 1680,      480,      1215,       495,         enabled, Colours::standard(), 0},
    }};
    // clang-format on
}

constexpr rt::FormLayout form(std::string_view name, std::string_view caption,
                              std::span<const rt::ControlRow> controls) {
    return {
        .name = name,
        .caption = caption,
        .background = rt::Colour::standard(),
        .clientWidth = 4680,
        .clientHeight = 3195,
        .controls = controls,
    };
}

// frmRollcard2, with its wide list box: the window of the numbered table and, unchanged, of the
// before-and-after list.
inline constexpr auto wideListControls = controls({.left = 840, .top = 1440, .width = 3015, .height = 1035});
inline constexpr rt::FormLayout frmRollcard2 = form("frmRollcard2", "Rollcard 2", wideListControls);

// Every viewer binds the same two buttons to its own Display and Exit.
template <class Logic>
inline constexpr std::array<rt::Click<Logic>, 2> clicks{{
    {"cmdDisplay", &Logic::cmdDisplay_Click},
    {"cmdExit", &Logic::cmdExit_Click},
}};

} // namespace idlists
