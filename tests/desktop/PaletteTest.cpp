// The desktop's palette: system colours follow it and explicit colours stay.
#include "DesktopFixture.h"
#include "ExpectedWindows.h"
#include "ListBoxWidget.h"

#include <QApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace desktop;

// Adds nothing to the fixture, but gives these tests a suite name of their own to be instantiated
// under.
class DesktopPalette : public Desktop {};

// The colour a control should show under the given palette. The caller passes standardRole because
// a standard colour depends on where it is used: Window for the form, Base for a text box, Button
// for a button.
QColor expectedColour(rt::Colour colour, const QPalette& palette, QPalette::ColorRole standardRole) {
    if (colour.isStandard())
        return palette.color(QPalette::Active, standardRole);
    if (colour.isSystem()) {
        // The role each system colour stands for, from the hand-written table, not from the run time.
        for (const auto& [name, system] : expected::table().systemColours)
            if (system.index == colour.systemIndex())
                return palette.color(
                    QPalette::Active,
                    static_cast<QPalette::ColorRole>(
                        QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(system.desktopRole.c_str())));
        // Records the failure without stopping the test, and the invalid colour is returned in
        // place of a match.
        ADD_FAILURE() << "no system colour " << int(colour.systemIndex()) << " in the table of windows";
        return {};
    }
    return QColor(colour.red(), colour.green(), colour.blue());
}

TEST_P(DesktopPalette, SystemColoursFollowTheDesktopPaletteAndExplicitColoursStay) {
    const QPalette original = QApplication::palette();
    QPalette desktop = original;
    int shade = 0;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Midlight, QPalette::HighlightedText,
                      QPalette::Button, QPalette::Text, QPalette::WindowText}) {
        // Each role gets a different colour, so a control that reads the wrong role is caught:
        // Window is (30, 200, 60) and WindowText, at shade 6, is (210, 80, 210). An eighth role
        // would still fit, but a ninth would push red to 270, past the limit of 255.
        desktop.setColor(role, QColor(30 + 30 * shade, 200 - 20 * shade, 60 + 25 * shade));
        ++shade;
    }
    QApplication::setPalette(desktop);
    QCoreApplication::processEvents();

    const QColor back = expectedColour(form().background, desktop, QPalette::Window);
    EXPECT_EQ(window().palette().color(QPalette::Window), back);
    // The palette entry alone does not prove what is drawn, so the corner pixel of the rendered
    // window is compared too.
    const QImage whole = window().grab().toImage();
    EXPECT_EQ(whole.pixelColor(0, 0), back) << "the window is painted in it";
    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row);
        // List boxes are recognised by widget type and asked for their own colours, while text
        // boxes and buttons are read through their palette role. Other kinds of control pass
        // through unchecked.
        if (auto* list = qobject_cast<rt::ListBoxWidget*>(w)) {
            EXPECT_EQ(list->backColour(), expectedColour(row.colours.back, desktop, QPalette::Base));
            EXPECT_EQ(list->foreColour(), expectedColour(row.colours.fore, desktop, QPalette::Text));
        } else if (row.kind == rt::Kind::TextBox) {
            EXPECT_EQ(w->palette().color(QPalette::Base),
                      expectedColour(row.colours.back, desktop, QPalette::Base));
        } else if (row.kind == rt::Kind::Button) {
            EXPECT_EQ(w->palette().color(QPalette::Button),
                      expectedColour(row.colours.back, desktop, QPalette::Button));
        }
    }
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    // The EXPECT checks above do not return early, so a mismatch still reaches this line.
    QApplication::setPalette(original);
}

INSTANTIATE_TEST_SUITE_P(Programs, DesktopPalette, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
