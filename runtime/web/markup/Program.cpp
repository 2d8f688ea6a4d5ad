// Writes a window's markup to standard output for the page assembly (make-page.cmake).
#include "Program.h"

#include "../Markup.h"

#include <cstdio>

namespace rt {

int writeMarkup(const FormLayout& layout) {
    const std::string markup = web::formMarkup(layout) + "\n";
    const bool written = std::fwrite(markup.data(), 1, markup.size(), stdout) == markup.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace rt
