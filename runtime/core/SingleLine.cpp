// Line breaks to spaces.
#include "SingleLine.h"

namespace rt {

std::string singleLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Steps over the LF while c still holds the CR, so "7", CR LF, "5" becomes "7 5" with one
        // space.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    return out;
}

} // namespace rt
