// System colour roles onto palette roles, and readable text on each background.
#include "Palette.h"

#include "Contrast.h"
#include "Controls.h"
#include "ListBoxWidget.h"

#include <QApplication>
#include <QStyle>
#include <QStyleHints>
#include <QWidget>

namespace rt {

namespace {

// The desktop palette role that stands for each system colour.
QPalette::ColorRole paletteRole(SystemRole role) {
    switch (role) {
    case SystemRole::Menu:
        return QPalette::Window; // the toolkit draws menus on the window colour
    case SystemRole::Window:
        return QPalette::Base;
    case SystemRole::ActiveBorder:
        return QPalette::Midlight; // the light shade of window frames
    case SystemRole::HighlightText:
        return QPalette::HighlightedText;
    }
    return QPalette::Window;
}

// Sets one role in every colour group, so a disabled control keeps its explicit colour.
void setRole(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
}

// The text colour for a background the layout gives: the palette's own where it reads well enough,
// otherwise black or white, so a light system colour under a dark theme's light text stays readable.
QColor readableOn(const QColor& background, const QColor& text) {
    const Rgb chosen = readableTextOn({background.red(), background.green(), background.blue()},
                                      {text.red(), text.green(), text.blue()});
    return QColor(chosen.red, chosen.green, chosen.blue);
}

// The role of the text drawn on each background role.
QPalette::ColorRole textRoleOn(QPalette::ColorRole background) {
    switch (background) {
    case QPalette::Base:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

void applyBackground(QWidget* widget, QPalette::ColorRole role, std::optional<QColor> colour) {
    QPalette palette = QApplication::palette(widget);
    if (colour) {
        setRole(palette, role, *colour);
        // Disabled text keeps the palette's own greyed colour: it is meant to recede.
        const QPalette::ColorRole text = textRoleOn(role);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, text, readableOn(*colour, palette.color(group, text)));
    }
    widget->setPalette(palette);
}

} // namespace

QColor systemColour(int index, const QPalette& palette) {
    const auto role =
        index >= 0 && index <= 0xFF ? systemRole(static_cast<std::uint8_t>(index)) : std::nullopt;
    return palette.color(QPalette::Active, role ? paletteRole(*role) : QPalette::Window);
}

std::optional<QColor> resolve(Colour colour, const QPalette& palette) {
    if (colour.isStandard())
        return std::nullopt;
    if (colour.isSystem())
        return systemColour(colour.systemIndex(), palette);
    return QColor(colour.red(), colour.green(), colour.blue());
}

void applyWindowBackground(QWidget* window, Colour background) {
    applyBackground(window, QPalette::Window, resolve(background, QApplication::palette()));
}

void applyControlColours(QWidget* widget, Kind kind, const Colours& colours) {
    const QPalette palette = QApplication::palette();
    switch (kind) {
    case Kind::ListBox: {
        const std::optional<QColor> back = resolve(colours.back, palette);
        std::optional<QColor> fore = resolve(colours.fore, palette);
        if (back && !fore)
            fore = readableOn(*back, palette.color(QPalette::Active, QPalette::Text));
        static_cast<ListBoxWidget*>(widget)->setColours(back, fore);
        break;
    }
    case Kind::TextBox:
        applyBackground(widget, QPalette::Base, resolve(colours.back, palette));
        break;
    case Kind::Button:
        applyBackground(widget, QPalette::Button, resolve(colours.back, palette));
        break;
    case Kind::Label:
        if (auto back = resolve(colours.back, palette)) {
            widget->setAutoFillBackground(true);
            applyBackground(widget, QPalette::Window, back);
        }
        break;
    }
}

void followColourScheme() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // The theme's palette while the style's dark one stands in for it.
    static std::optional<QPalette> themes;
    const auto follow = [] {
        const bool dark = QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
        if (dark && !themes && QApplication::palette().color(QPalette::Window).lightness() > 128) {
            themes = QApplication::palette();
            QApplication::setPalette(QApplication::style()->standardPalette());
        } else if (!dark && themes) {
            QApplication::setPalette(*themes);
            themes.reset();
        }
    };
    follow();
    // The portal's answer comes after the start, and a change while the program runs comes the same way.
    QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, qApp, follow);
#endif
}

} // namespace rt
