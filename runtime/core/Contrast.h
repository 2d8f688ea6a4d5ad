// Readable text on any background: relative luminance and contrast ratio as WCAG 2 defines them.
#pragma once

namespace rt {

struct Rgb {
    int red, green, blue; // 0 to 255, sRGB
};

// The least contrast at which body text reads (WCAG 2, level AA).
inline constexpr double minimumTextContrast = 4.5;

double relativeLuminance(Rgb colour);
// From 1 (the same luminance) to 21 (black on white), whichever is lighter.
double contrastRatio(Rgb a, Rgb b);
// Black or white, whichever contrasts more with `background` (black on a tie).
Rgb blackOrWhiteOn(Rgb background);
// `preferred` when it contrasts enough with `background`, otherwise black or white, whichever
// contrasts more: text given a background keeps the desktop's colour wherever it can.
Rgb readableTextOn(Rgb background, Rgb preferred);

} // namespace rt
