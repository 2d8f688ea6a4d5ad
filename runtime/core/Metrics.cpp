// The line and TAB metrics.
#include "Metrics.h"

#include <algorithm>

namespace rt {

TextMetrics textMetrics(int lineSpacing, double xAdvance) {
    const int line = std::max(lineSpacing, 1);
    return {line + 1, line, 8 * std::max(xAdvance, 0.0)};
}

double printTabStopPixels(const FormLayout& form) {
    return static_cast<double>(form.printTabStop) / twipsPerPixel;
}

} // namespace rt
