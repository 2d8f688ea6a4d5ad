// The layout's colours on the desktop palette: system colours by role, explicit ones as they are,
// and text that stays readable on whatever background a control gets.
#pragma once

#include "Layout.h"

#include <QColor>
#include <QPalette>

#include <optional>

class QWidget;

namespace rt {

// The desktop palette's colour for a system colour index; unknown indices fall back to the window colour.
QColor systemColour(int index, const QPalette& palette);

// The colour a layout value stands for; nullopt keeps the toolkit's own.
std::optional<QColor> resolve(Colour colour, const QPalette& palette);

// Paints a window's background; its text follows so it stays readable.
void applyWindowBackground(QWidget* window, Colour background);

// Gives a control of the kind its colours, from the application's current palette.
void applyControlColours(QWidget* widget, Kind kind, const Colours& colours);

// Follows the desktop's light or dark preference where the platform theme does not: Qt 6.8's GTK
// theme under GNOME's dark style reports the dark scheme (from the desktop portal) but hands over
// GTK's light palette. Then the style's own palette for the scheme is used, at start and whenever
// the preference changes while the program runs; back to light, the theme's palette returns.
void followColourScheme();

} // namespace rt
