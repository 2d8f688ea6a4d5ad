// The core's text is UTF-8; the toolkit's strings are UTF-16. One conversion for the whole binding.
#pragma once

#include <QString>

#include <string_view>

namespace rt {

inline QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace rt
