// WCAG 2's relative luminance: each sRGB channel linearised, then weighted by the eye's sensitivity.
// The curve (c / 12.92 up to 0.04045, else ((c + 0.055) / 1.055)^2.4) is worked out without pow, so
// none is linked: the page carries this code too, and a table of its 256 values would weigh more.
#include "Contrast.h"

#include <algorithm>

namespace rt {

namespace {

// x^2.4 for x in (0, 1]: the fifth root of x^12, by Newton's method from x^2, which lies above it;
// each step comes down until the last digit settles.
double toThePower2point4(double x) {
    const double x4 = x * x * x * x;
    const double target = x4 * x4 * x4;
    double root = x * x;
    for (;;) {
        const double squared = root * root;
        const double next = (4 * root + target / (squared * squared)) / 5;
        if (!(next < root))
            return root;
        root = next;
    }
}

double linear(int value) {
    const double c = std::clamp(value, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : toThePower2point4((c + 0.055) / 1.055);
}

} // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb blackOrWhiteOn(Rgb background) {
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb white{255, 255, 255};
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

Rgb readableTextOn(Rgb background, Rgb preferred) {
    if (contrastRatio(background, preferred) >= minimumTextContrast)
        return preferred;
    return blackOrWhiteOn(background);
}

} // namespace rt
