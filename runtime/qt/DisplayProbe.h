// Finds out, before the toolkit starts, whether a window can be shown on the display the environment
// names, so that a display that cannot serve gets one clear message and exit status 1 instead of an
// abort inside the toolkit.
#pragma once

#include <string>

namespace rt {

// What the probe found: empty `failure` when the toolkit can start.
struct DisplayChoice {
    std::string failure; // the message for the person, naming the display and what to do
};

// Checks QT_SCALE_FACTOR, then probes DISPLAY and WAYLAND_DISPLAY (and QT_QPA_PLATFORM when set).
// When Wayland cannot serve but an X server can, it chooses X11 for this process, as Qt itself would
// after a failed try.
DisplayChoice chooseDisplay(const std::string& program, const std::string& executableDir);

// The one message for a window that cannot be opened: "PROGRAM: cannot open a window: WHY" and a
// line break.
std::string cannotOpenWindow(const std::string& program, const std::string& why);

} // namespace rt
