// The window font.
#include "WindowFont.h"

namespace rt {

namespace {

// DejaVu Sans is the sans-serif face of a Debian desktop; the others are the nearest faces a machine
// without it most often has. 8 pt keeps captions and labels inside cells drawn for a small dialog
// font.
constexpr std::string_view faces[] = {"DejaVu Sans", "Verdana", "Segoe UI", "Arial"};

} // namespace

WindowFont windowFont() {
    return {faces, 8};
}

} // namespace rt
