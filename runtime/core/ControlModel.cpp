// A control's state, kept for both bindings, and the window read from it.
#include "ControlModel.h"

namespace rt {

ControlModel::ControlModel(const ControlRow& row, ControlView& view)
    : row_(row), state_{row.enabledAtStart, std::string(row.caption), row.colours}, view_(view) {
}

void ControlModel::setCaption(std::string_view caption) {
    state_.caption = caption;
    view_.showCaption(state_.caption);
}

// Only a change is shown: a page element is not touched for nothing.
void ControlModel::setEnabled(bool on) {
    if (on == state_.enabled)
        return;
    state_.enabled = on;
    view_.showEnabled(on);
}

void ControlModel::setBackColour(Colour colour) {
    state_.colours.back = colour;
    view_.showColours(state_.colours);
}

void ControlModel::setForeColour(Colour colour) {
    state_.colours.fore = colour;
    view_.showColours(state_.colours);
}

WindowState windowState(const std::vector<const ControlModel*>& told, const PrintTally& printed) {
    WindowState now;
    for (const ControlModel* control : told) {
        if (control->row().kind == Kind::ListBox)
            now.lists.push_back({std::string(control->row().accessibleName), control->lines().count(),
                                 control->lines().clears()});
        else
            now.labels.push_back(control->caption());
    }
    now.printed = printed.lines;
    now.printClears = printed.clears;
    now.reportRows = printed.reportRows;
    return now;
}

} // namespace rt
