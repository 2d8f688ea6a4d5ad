// What a screen reader sees of the run time's own widgets: a form window is a window whose last child
// is the table printed on it, after a notification that says what each command did; a list box is a
// list whose items are its lines, served on demand from the widget's vector.
#pragma once

class QString;

namespace rt {

class FormWindow;

// Registers the run time's accessible interfaces with Qt; calls after the first do nothing.
void installAccessibility();

// Tells assistive tools that what is printed on a form has changed.
void notifyPrinted(FormWindow* form);

// Says what a command did, without moving focus; nothing when no assistive tool listens.
void announce(FormWindow* form, const QString& message);

// How many rows the printed table has: the printed lines less the empty ones and the rules.
int printedRowCount(const FormWindow& form);

} // namespace rt
