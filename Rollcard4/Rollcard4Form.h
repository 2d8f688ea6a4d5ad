// The roster window: its layout table (twips) and the binding of each button to a command.
#pragma once

#include "Click.h"
#include "Layout.h"
#include "Rollcard4.h"

#include <array>

namespace rollcard4 {

using rt::Colour;
using rt::Colours;
using rt::ControlRow;
using rt::disabled;
using rt::enabled;
using rt::Kind;

// clang-format off
inline constexpr ControlRow controls[] = {
    // name                   kind           caption               left  top   width height  enabled   colours              tab
    {"cmdSearch",             Kind::Button,  "Search for ID",      2640, 6120, 1215, 495,  disabled, Colours::standard(), 3},
    {"cmdExit",               Kind::Button,  "Exit",               9240, 6960, 735,  495,  enabled,  Colours::standard(), 2},
    {"txtSearchID",           Kind::TextBox, "",                   4080, 6120, 1215, 495,  disabled,
     {rt::SystemColour::menu, Colour::standard()},                                                          1,
     "Student ID to search for"},
    {"cmdGenerateRollcards",  Kind::Button,  "Generate Rollcards", 3240, 240,  2175, 495,  enabled,  Colours::standard(), 0},
    {"lblSearchMsg",          Kind::Label,   "",                   1080, 6840, 7815, 495,  enabled,  Colours::standard(), 4},
};
// clang-format on

// The client area is the report's printing surface: 80-pixel TAB stops keep a label and six
// eight-digit IDs lined up in columns and the whole row line inside the 668-pixel width.
inline constexpr rt::FormLayout form{
    .name = "frmRollcard4",
    .caption = "Rollcard 4",
    .background = Colour::standard(),
    .clientWidth = 10020,
    .clientHeight = 7545,
    .controls = controls,
    .printTabStop = 1200,
};

inline constexpr std::array<rt::Click<Rollcard4>, 3> clicks{{
    {"cmdGenerateRollcards", &Rollcard4::cmdGenerateRollcards_Click},
    {"cmdSearch", &Rollcard4::cmdSearch_Click},
    {"cmdExit", &Rollcard4::cmdExit_Click},
}};

} // namespace rollcard4
