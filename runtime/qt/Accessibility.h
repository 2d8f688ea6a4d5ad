// What a screen reader sees of the run time's own widgets: a form window is a window whose last child
// is the text printed on it, and a list box a list whose items are its lines, served on demand from
// the widget's vector.
#pragma once

namespace rt {

class FormWindow;

// Registers the run time's accessible interfaces with Qt; calls after the first do nothing.
void installAccessibility();

// Tells assistive tools that what is printed on a form has changed.
void notifyPrinted(FormWindow* form);

} // namespace rt
