// Writes a window's markup or style sheet to standard output for the page assembly (make-page.cmake).
#include "Program.h"

#include "../Markup.h"

#include <cstdio>
#include <string_view>

namespace rt {

int writeMarkup(const FormLayout& layout, int argc, char** argv) {
    const bool css = argc > 1 && std::string_view(argv[1]) == "css";
    const std::string markup =
        css ? web::windowFontStyle() + web::formStyle(layout) : web::formMarkup(layout) + "\n";
    const bool written = std::fwrite(markup.data(), 1, markup.size(), stdout) == markup.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace rt
