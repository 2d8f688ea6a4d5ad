// Every window against the hand-written table of windows (tests/expected/windows.json), not against
// the layout it was built from: its name, caption and size, each control's kind, caption, place,
// start state, name for a screen reader and colours, the start focus and the tab order.
#include "DesktopFixture.h"
#include "ExpectedWindows.h"
#include "ListBoxWidget.h"
#include "WindowSnapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace desktop;

// Compares each built program's window with its entry in the expected table, looked up by program
// name. One test checks the window and its controls at start, one walks the focus with Tab, one
// checks colours and one checks that a click after Exit changes nothing. Colour entries pass
// through colourOf, which yields the toolkit's role, a literal colour or a system colour whose
// palette role is found by name through Qt's meta-object data. The colour test swaps the
// application's palette and puts it back at the end.
QPalette::ColorRole roleNamed(const std::string& name) {
    bool ok = false;
    const int role = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(name.c_str(), &ok);
    EXPECT_TRUE(ok) << "no palette role " << name;
    return static_cast<QPalette::ColorRole>(role);
}

// The colour a table entry stands for under `palette`; empty entries are the toolkit's own `standard` role.
QColor colourOf(const std::string& entry, const QPalette& palette, QPalette::ColorRole standard) {
    if (entry.empty())
        return palette.color(QPalette::Active, standard);
    // Reading the first character relies on the empty entry having been handled above.
    if (entry.front() == '#')
        return QColor(QString::fromStdString(entry));
    // Anything else is a system colour's name. One the table does not list makes at() throw, which
    // fails the test.
    return palette.color(QPalette::Active, roleNamed(expected::table().systemColours.at(entry).desktopRole));
}

class DesktopAsWritten : public Desktop {
protected:
    const expected::Window& table() const { return expected::table().window(GetParam().name); }
};

TEST_P(DesktopAsWritten, TheWindowAndEveryControlAreAsTheTableOfWindowsSays) {
    const expected::Window& want = table();
    EXPECT_EQ(window().objectName().toStdString(), want.form);
    EXPECT_EQ(window().windowTitle().toStdString(), want.caption);
    // A widget's size leaves out the window frame, so it is compared with the client size.
    EXPECT_EQ(window().size(), want.client);
    // The loop below looks up the table's controls in the window, which alone would not notice an
    // extra control in the layout; equal counts close that gap.
    ASSERT_EQ(form().controls.size(), want.controls.size())
        << "a control the table does not know, or one missing";

    for (const expected::Control& c : want.controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = window().widget(c.name);
        // Stops here, because the checks that follow dereference the widget.
        ASSERT_NE(w, nullptr) << "no such control";
        EXPECT_EQ(w->geometry(), c.place);
        EXPECT_EQ(w->isEnabled(), c.enabled) << "start state";
        if (c.kind == "button") {
            auto* b = qobject_cast<QPushButton*>(w);
            ASSERT_NE(b, nullptr) << "not a button";
            EXPECT_EQ(b->text().toStdString(), c.caption);
        } else if (c.kind == "label") {
            auto* l = qobject_cast<QLabel*>(w);
            ASSERT_NE(l, nullptr) << "not a label";
            EXPECT_EQ(l->text().toStdString(), c.caption);
        } else if (c.kind == "listbox") {
            auto* list = qobject_cast<rt::ListBoxWidget*>(w);
            ASSERT_NE(list, nullptr) << "not a list box";
            // Lists start empty, so the table has no lines to compare.
            EXPECT_EQ(list->count(), 0);
            // For lists and text boxes the accessible name is compared separately, as they have no
            // caption of their own to be read out.
            EXPECT_EQ(w->accessibleName().toStdString(), c.accessibleName);
        } else if (c.kind == "textbox") {
            auto* edit = qobject_cast<QLineEdit*>(w);
            ASSERT_NE(edit, nullptr) << "not a text box";
            EXPECT_EQ(edit->text().toStdString(), c.caption);
            EXPECT_EQ(w->accessibleName().toStdString(), c.accessibleName);
        } else {
            // A misspelt kind in the table fails instead of leaving the control half checked.
            ADD_FAILURE() << "the table names an unknown kind " << c.kind;
        }
    }
}

TEST_P(DesktopAsWritten, FocusStartsWhereTheTableSaysAndTabFollowsItsOrder) {
    // Qt reports a focus widget only while one of the program's windows is active.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const expected::Window& want = table();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), want.startFocus);

    std::vector<std::string> chain; // the table's order, enabled controls only, from the start focus
    for (const std::string& name : want.tabOrder)
        if (want.control(name).enabled)
            chain.push_back(name);
    const auto at = std::find(chain.begin(), chain.end(), want.startFocus);
    ASSERT_NE(at, chain.end()) << "the start focus is not in the tab order";
    // Turns the order so that it begins at the start focus: with A B C D and a start at C, the
    // expected walk is C D A B.
    std::rotate(chain.begin(), at, chain.end());
    std::vector<std::string> walked;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // The name is noted before Tab is pressed, so the first entry is the start focus itself
        // and the walk has as many entries as the chain.
        walked.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(walked, chain);
}

TEST_P(DesktopAsWritten, ColoursAreTheTablesUnderAPaletteOfDistinctRoles) {
    const QPalette original = QApplication::palette();
    // With roles told apart by colour, a control painted from the wrong role shows up as a
    // mismatch; in an ordinary palette two roles may share a colour.
    const QPalette desktop = expected::distinctPalette(original);
    QApplication::setPalette(desktop);
    // Lets pending events run, so that work the palette change has queued is done before colours
    // are read.
    QCoreApplication::processEvents();
    const expected::Window& want = table();
    EXPECT_EQ(window().palette().color(QPalette::Window),
              colourOf(want.background, desktop, QPalette::Window));
    for (const expected::Control& c : want.controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = window().widget(c.name);
        if (auto* list = qobject_cast<rt::ListBoxWidget*>(w)) {
            EXPECT_EQ(list->backColour(), colourOf(c.back, desktop, QPalette::Base));
            EXPECT_EQ(list->foreColour(), colourOf(c.fore, desktop, QPalette::Text));
        } else if (c.kind == "textbox") {
            EXPECT_EQ(w->palette().color(QPalette::Base), colourOf(c.back, desktop, QPalette::Base));
            // The expected colour comes from the active group although the disabled group is read:
            // the box must keep its ground when disabled.
            EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base),
                      colourOf(c.back, desktop, QPalette::Base))
                << "held while disabled";
        } else if (c.kind == "button") {
            EXPECT_EQ(w->palette().color(QPalette::Button), colourOf(c.back, desktop, QPalette::Button));
        }
    }
    // The palette belongs to the whole application, so leaving the changed one in place would
    // carry over into later tests.
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
}

// Exit, as each program's table names it, ends the program; the click that would fill the window
// then does nothing a person could see.
TEST_P(DesktopAsWritten, ExitEndsTheProgramAndNoFurtherHandlerRuns) {
    const expected::Window& want = table();
    QTest::mouseClick(window().widget("cmdExit"), Qt::LeftButton);
    EXPECT_TRUE(window().hasEnded());
    // Taken after Exit, so that whatever Exit itself changes is part of the baseline and only the
    // later click is judged.
    const snapshots::Snapshot ended = snapshots::snapshot(window());
    QTest::mouseClick(window().widget(want.fill), Qt::LeftButton);
    EXPECT_EQ(snapshots::snapshot(window()), ended) << want.fill << " ran after Exit";
}

INSTANTIATE_TEST_SUITE_P(Programs, DesktopAsWritten, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
