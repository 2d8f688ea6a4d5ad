// The workbench window: its layout table (twips) and the binding of each button to a command.
#pragma once

#include "Click.h"
#include "Layout.h"
#include "Tabulo1.h"

#include <array>

namespace tabulo1 {

using rt::Colour;
using rt::Colours;
using rt::ControlRow;
using rt::disabled;
using rt::enabled;
using rt::Kind;

// clang-format off
inline constexpr ControlRow controls[] = {
    // name            kind           caption            left  top   width height  enabled   colours              tab
    {"cmdGenerate",    Kind::Button,  "Generate Array",  2040, 240,  1455, 495,  enabled,  Colours::standard(), 9},
    {"cmdExit",        Kind::Button,  "Exit",            4800, 4560, 615,  375,  enabled,  Colours::standard(), 8},
    {"lstDupArr",      Kind::ListBox, "",                3720, 960,  1215, 2595, enabled,  Colours::standard(), 7,
     "Duplicate array values"},
    {"lstOrgArr",      Kind::ListBox, "",                600,  960,  1215, 2595, disabled,
     {Colour::bgr(0x0080C0FF), Colour::bgr(0x00800000)},                                          6,
     "Original array values"},
    {"txtSearch",      Kind::TextBox, "",                3120, 3720, 1215, 495,  disabled,
     {rt::SystemColour::menu, Colour::standard()},                                                 2,
     "Search value"},
    {"cmdSearch",      Kind::Button,  "Search",          1320, 3720, 1215, 495,  disabled, Colours::standard(), 1},
    {"cmdDuplicate",   Kind::Button,  "Duplicate Array", 2040, 1320, 1455, 615,  disabled, Colours::standard(), 0},
    {"lblOrgArr",      Kind::Label,   "Original Array",  600,  240,  1215, 495,  enabled,  Colours::standard(), 5},
    {"lblDuplArr",     Kind::Label,   "Duplicate Array", 3720, 240,  1215, 495,  enabled,  Colours::standard(), 4},
    {"lblSearchMsg",   Kind::Label,   "",                1320, 4440, 3255, 495,  enabled,  Colours::standard(), 3},
};
// clang-format on

inline constexpr rt::FormLayout form{
    .name = "frmTabulo1",
    .caption = "Tabulo 1",
    .background = rt::SystemColour::activeBorder,
    .clientWidth = 5565,
    .clientHeight = 5235,
    .controls = controls,
};

// Each row pairs a control's name with the member function its click runs. The names must be
// spelled as in the controls table, because the two tables list the buttons in different orders
// and position cannot link them. The rows hold member pointers and no object, so the table can be
// a constant; main hands it to runProgram together with the form. A new button needs a row in both
// tables and a larger array size here, as a fifth row does not fit an array of four. The Duplicate
// and Search rows are bound from the start, although their buttons stay disabled until
// cmdGenerate_Click enables them.
inline constexpr std::array<rt::Click<Tabulo1>, 4> clicks{{
    {"cmdGenerate", &Tabulo1::cmdGenerate_Click},
    {"cmdDuplicate", &Tabulo1::cmdDuplicate_Click},
    {"cmdSearch", &Tabulo1::cmdSearch_Click},
    {"cmdExit", &Tabulo1::cmdExit_Click},
}};

} // namespace tabulo1
