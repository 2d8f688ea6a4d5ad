// Control errors, tab order and system colour roles, shared by the bindings.
#include "Controls.h"

#include "RuntimeError.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

const char* kindName(Kind kind) noexcept {
    switch (kind) {
    case Kind::Button:
        return "command button";
    case Kind::ListBox:
        return "list box";
    case Kind::TextBox:
        return "text box";
    case Kind::Label:
        return "label";
    }
    // Reached only by a value outside the four enumerators; the error messages still get a word to
    // print.
    return "control";
}

void throwNoControl(std::string_view name) {
    throw RuntimeError(ErrorKind::Control, "This window has no control named " + std::string(name) + ".");
}

void throwWrongKind(std::string_view name, Kind actual, Kind wanted) {
    throw RuntimeError(ErrorKind::Control,
                       std::string(name) + " is a " + kindName(actual) + ", not a " + kindName(wanted) + ".");
}

void throwNoListLine(int row) {
    throw RuntimeError(ErrorKind::Control, "The list has no line " + std::to_string(row) + ".");
}

// A std::logic_error is not a RuntimeError, so dispatchCommand() would report it under "Unexpected
// error" rather than as a Control error.
void throwDuplicateControl(const FormLayout& form, std::string_view name) {
    throw std::logic_error("Two controls are named " + std::string(name) + " on " + std::string(form.name));
}

void throwNoButton(const FormLayout& form, std::string_view name) {
    throw std::logic_error("No command button named " + std::string(name) + " on " + std::string(form.name));
}

std::vector<const ControlRow*> byTabIndex(const FormLayout& form) {
    std::vector<const ControlRow*> order;
    // Taken by reference because the result holds pointers to the layout's own rows; they are good
    // only as long as that table lives.
    for (const ControlRow& row : form.controls)
        order.push_back(&row);
    // Tab indexes may repeat, so the sort must be stable: rows indexed 2, 0, 2 come out as second,
    // first, third.
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlRow* a, const ControlRow* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

std::vector<const ControlRow*> tabOrder(const FormLayout& form) {
    std::vector<const ControlRow*> order = byTabIndex(form);
    // Rows disabled at the start stay in the order; startFocus() passes over them itself.
    std::erase_if(order, [](const ControlRow* row) { return row->kind == Kind::Label; });
    return order;
}

const ControlRow* startFocus(const FormLayout& form) {
    // The returned row belongs to the layout, so it outlives this temporary vector.
    for (const ControlRow* row : tabOrder(form))
        if (row->enabledAtStart)
            return row;
    return nullptr;
}

std::optional<SystemRole> systemRole(std::uint8_t index) noexcept {
    // These indexes match the constants in SystemColour; a new one there needs its case here and a
    // role.
    switch (index) {
    case 4:
        return SystemRole::Menu;
    case 5:
        return SystemRole::Window;
    case 10:
        return SystemRole::ActiveBorder;
    case 14:
        return SystemRole::HighlightText;
    }
    return std::nullopt;
}

} // namespace rt
