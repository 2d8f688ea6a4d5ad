// What both bindings lay out from the figures each measures of the window's font: the distance from
// one line of text to the next, in whole pixels, and the advance of an 'x'.
#pragma once

#include "Layout.h"

namespace rt {

struct TextMetrics {
    int listRowHeight;   // a list line: a line of text and one pixel
    int printLineHeight; // a printed line: a line of text
    double listTabStop;  // eight widths of 'x': a short number and a TAB line up with a short heading
};

TextMetrics textMetrics(int lineSpacing, double xAdvance);

// The distance between TAB stops of printed lines, in pixels (fractional where the twips are).
double printTabStopPixels(const FormLayout& form);

} // namespace rt
