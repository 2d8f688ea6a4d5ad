// What every binding derives alike from a window's layout table: control lookup errors, the tab
// order, the start focus, and what each system colour stands for.
#pragma once

#include "Layout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// "command button", "list box", "text box", "label": the words of the control error messages.
const char* kindName(Kind kind) noexcept;

// Run-time errors of kind Control, raised when logic asks for a control that is not there.
[[noreturn]] void throwNoControl(std::string_view name);
[[noreturn]] void throwWrongKind(std::string_view name, Kind actual, Kind wanted);
[[noreturn]] void throwNoListLine(int row);

// A binding's control by name, checked to be of the wanted kind. `Controls` maps names to pointers
// of control records that keep their layout row as `row`.
template <class Controls> auto& findControl(Controls& controls, std::string_view name, Kind kind) {
    auto found = controls.find(name);
    if (found == controls.end())
        throwNoControl(name);
    if (found->second->row.kind != kind)
        throwWrongKind(name, found->second->row.kind, kind);
    return *found->second;
}

// Faults of the program itself, found at start-up (std::logic_error).
[[noreturn]] void throwDuplicateControl(const FormLayout& form, std::string_view name);
[[noreturn]] void throwNoButton(const FormLayout& form, std::string_view name);

// Every control in tab-index order, labels too (ties keep the table's order).
std::vector<const ControlRow*> byTabIndex(const FormLayout& form);
// The controls that take keyboard focus, in tab-index order (ties keep the table's order).
std::vector<const ControlRow*> tabOrder(const FormLayout& form);
// The control that has focus when the window opens: the first enabled one in tab order, if any.
const ControlRow* startFocus(const FormLayout& form);

// The system colours the layouts use, by what each stands for.
enum class SystemRole {
    Menu,          // menu background
    Window,        // window background: the background of text and list areas
    ActiveBorder,  // active window border
    HighlightText, // text drawn on the selection colour
};
// nullopt for an index no layout uses; a binding then shows its window face colour.
std::optional<SystemRole> systemRole(std::uint8_t index) noexcept;

// Rounded twips to logical (CSS) pixels.
constexpr int pixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

} // namespace rt
