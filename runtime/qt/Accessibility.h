// What a screen reader sees of the run time's own widgets, and what the window tells it. The
// widgets know nothing of this; a window (or a test) installs it before it builds them.
#pragma once

class QString;
class QWidget;

namespace rt {

// Registers the run time's accessible interfaces with Qt; calls after the first do nothing.
void installAccessibility();

// Tells assistive tools that what is printed on a window has changed.
void notifyPrinted(QWidget* window);

// Says what a command did, without moving focus; nothing when no assistive tool listens.
void announce(QWidget* window, const QString& message);

} // namespace rt
