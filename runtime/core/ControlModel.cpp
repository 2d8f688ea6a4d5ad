// A control's state, kept for both bindings.
#include "ControlModel.h"

namespace rt {

ControlModel::ControlModel(const ControlRow& row, ControlView& view)
    : state_{row.enabledAtStart, std::string(row.caption), row.colours}, view_(view) {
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

} // namespace rt
