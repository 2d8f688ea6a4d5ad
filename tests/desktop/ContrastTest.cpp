// Readable text in light and dark themes: every text stands out from its ground after every command.
#include "Contrast.h"
#include "DesktopFixture.h"
#include "ListBoxWidget.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace {

using namespace desktop;

// A dark theme's palette: light text on dark grounds, and near-white highlighted text (the colour
// drawn on the selection), as dark GTK and Qt themes give it.
QPalette darkPalette() {
    QPalette p;
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
        {QPalette::Window, 0x353535},
        {QPalette::WindowText, 0xeeeeec},
        {QPalette::Base, 0x2d2d2d},
        {QPalette::AlternateBase, 0x323232},
        {QPalette::Text, 0xffffff},
        {QPalette::Button, 0x353535},
        {QPalette::ButtonText, 0xeeeeec},
        {QPalette::BrightText, 0xffffff},
        {QPalette::Light, 0x4a4a4a},
        {QPalette::Midlight, 0x3e3e3e},
        {QPalette::Mid, 0x282828},
        {QPalette::Dark, 0x1e1e1e},
        {QPalette::Shadow, 0x000000},
        {QPalette::Highlight, 0x15539e},
        {QPalette::HighlightedText, 0xffffff},
        {QPalette::PlaceholderText, 0x8b8b8b},
        {QPalette::ToolTipBase, 0x1e1e1e},
        {QPalette::ToolTipText, 0xffffff},
    };
    for (const auto& [role, rgb] : roles)
        p.setColor(role, QColor(rgb));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x919190));
    return p;
}

double contrast(const QColor& a, const QColor& b) {
    return rt::contrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

// What a person sees of a text: the area's most common colour is its ground, and the pixel that
// stands out most from the ground is the text's ink (anti-aliased edges only come nearer).
struct TextOnGround {
    QColor ground, ink;
    double ratio = 1;
};

TextOnGround measureText(const QImage& image, const QRect& device, const std::vector<QRect>& skip = {}) {
    std::map<QRgb, int> counts;
    const auto inArea = [&](int x, int y) {
        return std::none_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(x, y); });
    };
    const QRect area = device.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inArea(x, y))
                ++counts[image.pixel(x, y) | 0xff000000u];
    TextOnGround seen;
    if (counts.empty())
        return seen;
    seen.ground = QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                      return a.second < b.second;
                                  })->first);
    seen.ink = seen.ground;
    for (const auto& [rgb, n] : counts)
        if (const double r = contrast(QColor::fromRgb(rgb), seen.ground); r > seen.ratio) {
            seen.ratio = r;
            seen.ink = QColor::fromRgb(rgb);
        }
    return seen;
}

class DesktopContrast : public Desktop {
protected:
    // Every text now on the window, under each palette: captions of enabled buttons, typed text,
    // labels, list lines (a disabled list too when the layout gives its text a colour) and the
    // printed report.
    void checkEveryText(const std::string& state) {
        const QPalette original = QApplication::palette();
        const std::pair<const char*, QPalette> palettes[] = {
            {"light", QApplication::style()->standardPalette()}, {"dark", darkPalette()}};
        for (const auto& [paletteName, palette] : palettes) {
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
            const QImage image = window().grab().toImage();
            const qreal s = image.devicePixelRatio();
            double least = 21;
            const auto check = [&](const std::string& what, const QRect& logical,
                                   const std::vector<QRect>& skip = {}) {
                const TextOnGround seen = measureText(image, scaled(logical, s), skip);
                EXPECT_GE(seen.ratio, rt::minimumTextContrast)
                    << what << " " << state << " in the " << paletteName << " palette: ink "
                    << seen.ink.name().toStdString() << " on " << seen.ground.name().toStdString();
                least = std::min(least, seen.ratio);
            };
            std::vector<QRect> controls;
            for (const rt::ControlRow& row : form().controls) {
                QWidget* w = widget(row);
                controls.push_back(scaled(w->geometry().adjusted(-2, -2, 2, 2), s));
                const std::string name(row.name);
                const QRect inside = w->geometry().adjusted(3, 3, -3, -3);
                switch (row.kind) {
                case rt::Kind::Button:
                    if (w->isEnabled())
                        check(name, inside);
                    break;
                case rt::Kind::TextBox:
                    if (w->isEnabled() && !window().textBox(row.name).text().empty())
                        check(name, inside);
                    break;
                case rt::Kind::Label:
                    if (!window().label(row.name).caption().empty())
                        check(name, w->geometry());
                    break;
                case rt::Kind::ListBox: {
                    auto* list = static_cast<rt::ListBoxWidget*>(w);
                    if (list->count() > 0 && (w->isEnabled() || !row.colours.fore.isStandard()))
                        check(name,
                              QRect(list->viewport()->mapTo(&window(), QPoint()), list->viewport()->size())
                                  .adjusted(2, 2, -2, -2));
                    break;
                }
                }
            }
            if (!window().printedLines().empty()) {
                const int height =
                    window().printLineHeight() * static_cast<int>(window().printedLines().size());
                check("the printed report", QRect(0, 0, window().width(), height), controls);
            }
            std::cout << "[measured] " << GetParam().name << " " << state << ", " << paletteName
                      << " palette: least text contrast " << least << ":1\n";
        }
        QApplication::setPalette(original);
        QCoreApplication::processEvents();
    }
};

TEST_P(DesktopContrast, EveryTextStandsOutFromItsGroundInLightAndDarkPalettesAfterEveryCommand) {
    checkEveryText("at start");
    clickFill();
    checkEveryText("after the first command");
    // Twice: a command of the first round may enable a text box or a button only for the second.
    clickEveryCommand();
    checkEveryText("after every command");
    clickEveryCommand();
    checkEveryText("after every command, again");
}

INSTANTIATE_TEST_SUITE_P(Programs, DesktopContrast, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
