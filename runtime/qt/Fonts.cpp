/*
 * Swaps the application's font for the window font and keeps the one it replaced in a
 * function-local static. Until a swap has happened, desktopFont() answers with the application's
 * current font.
 */
#include "Fonts.h"

#include "Utf8.h"
#include "WindowFont.h"

#include <QApplication>
#include <QStringList>

#include <optional>

namespace rt {

namespace {
std::optional<QFont>& desktopsOwn() {
    static std::optional<QFont> font;
    return font;
}
} // namespace

QFont windowQFont() {
    const WindowFont font = windowFont();
    QStringList families;
    for (const std::string_view face : font.faces)
        families << qstr(face);
    // Then Qt's own name for the machine's sans-serif face.
    families << QStringLiteral("Sans Serif");
    return QFont(families, font.points);
}

void useWindowFont() {
    const QFont window = windowQFont();
    if (QApplication::font() == window)
        return;
    // Stored only once, so a later call can't overwrite the desktop's font.
    if (!desktopsOwn())
        desktopsOwn() = QApplication::font();
    QApplication::setFont(window);
}

QFont desktopFont() {
    return desktopsOwn().value_or(QApplication::font());
}

} // namespace rt
