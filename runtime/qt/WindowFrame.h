// The frame of the programs' fixed-size windows and dialogs: no maximising and no resizing, and on a
// desktop where the toolkit draws the title bar itself (Wayland), a dialog wide enough for its title.
#pragma once

class QWidget;

namespace rt {

// Asks for a frame without maximise, and undoes a maximise or full screen that a title bar drawn
// by the toolkit (which offers the button on every window) or the compositor still applies.
void holdFixedFrame(QWidget* window);

// Widens a dialog, where the toolkit draws the title bar, so that its whole title shows there.
void fitTitleBar(QWidget* dialog);

} // namespace rt
