// The desktop binding's two fonts: the windows' pinned font, which is made the application's so that
// no widget lays out its text in another font first, and the desktop's own, which the boxes and the
// arrays view keep so that they look like the desktop's.
#pragma once

#include <QFont>

namespace rt {

// The core's window font in Qt's terms.
QFont windowQFont();

// Makes the window font the application's, remembering the desktop's own first.
void useWindowFont();

// The desktop's own font, as the toolkit had it before the window font took its place.
QFont desktopFont();

} // namespace rt
