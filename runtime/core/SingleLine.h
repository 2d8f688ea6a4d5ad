// Text entering a one-line box: a line break becomes a space, as the box already drew it, so a
// pasted "7", line break, "5" reads as "7 5" and is refused, never as 75.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// CR LF, CR and LF each become one space; everything else is kept.
std::string singleLine(std::string_view text);

} // namespace rt
