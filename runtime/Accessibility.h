// What a screen reader sees of the run time's own widgets: a form window is a window, and a list box
// a list whose items are its lines, served on demand from the widget's vector.
#pragma once

namespace rt {

// Registers the run time's accessible interfaces with Qt; calls after the first do nothing.
void installAccessibility();

} // namespace rt
