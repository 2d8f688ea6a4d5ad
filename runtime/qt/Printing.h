// Printed lines drawn on a window: one below the other from its top, TABs as gaps to the next stop.
#pragma once

class QPainter;
class QRect;

namespace rt {

class PrintedPage;

// Draws the lines the exposed rectangle touches, across `width`.
void paintPrinted(QPainter& painter, const QRect& exposed, const PrintedPage& page, int width);

} // namespace rt
