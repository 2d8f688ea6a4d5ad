// What every binding takes from the core: the tab order, the start focus, the control errors,
// the error report of a command, and the system colours by role.
#include "Controls.h"
#include "Dispatch.h"
#include "Form.h"
#include "RuntimeError.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using rt::Colours;
using rt::ControlRow;
using rt::Kind;

// Labels never take focus; ties keep the table's order; the first enabled control starts focused.
constexpr ControlRow rows[] = {
    {"lblA", Kind::Label, "A", 0, 0, 150, 150, rt::enabled, Colours::standard(), 0},
    {"cmdLate", Kind::Button, "Late", 0, 0, 150, 150, rt::enabled, Colours::standard(), 7},
    {"cmdOff", Kind::Button, "Off", 0, 0, 150, 150, rt::disabled, Colours::standard(), 1},
    {"txtTie1", Kind::TextBox, "", 0, 0, 150, 150, rt::enabled, Colours::standard(), 3},
    {"lstTie2", Kind::ListBox, "", 0, 0, 150, 150, rt::enabled, Colours::standard(), 3},
};
constexpr rt::FormLayout form{.name = "frmCore",
                              .caption = "Core",
                              .background = rt::Colour::standard(),
                              .clientWidth = 1500,
                              .clientHeight = 1500,
                              .controls = rows};

TEST(Core, TabOrderFollowsTabIndexAndSkipsLabels) {
    std::vector<std::string> names;
    for (const ControlRow* row : rt::tabOrder(form))
        names.emplace_back(row->name);
    EXPECT_EQ(names, (std::vector<std::string>{"cmdOff", "txtTie1", "lstTie2", "cmdLate"}));
    ASSERT_NE(rt::startFocus(form), nullptr);
    EXPECT_EQ(rt::startFocus(form)->name, "txtTie1");
}

struct RecordingDialogs : rt::Dialogs {
    std::vector<std::pair<std::string, std::string>> shown; // title, text
    void messageBox(std::string_view text, std::string_view title) override {
        shown.emplace_back(std::string(title), std::string(text));
    }
    std::string inputBox(std::string_view, std::string_view) override { return {}; }
};

struct DispatchCase {
    const char* what;
    void (*command)();
    bool goesOn;
    const char* reportText; // nullptr: nothing reported
};

const DispatchCase dispatchCases[] = {
    {"a command that succeeds", [] {}, true, nullptr},
    {"a run-time error", [] { rt::throwNoControl("cmdNone"); }, true,
     "Control error: This window has no control named cmdNone.\n\nThe command was stopped; the program goes "
     "on."},
    {"a wrong kind", [] { rt::throwWrongKind("lstA", Kind::ListBox, Kind::Button); }, true,
     "Control error: lstA is a list box, not a command button.\n\nThe command was stopped; the program goes "
     "on."},
    {"any other exception", [] { throw std::length_error("too long"); }, true,
     "Unexpected error: too long\n\nThe command was stopped; the program goes on."},
    {"ending the program", [] { throw rt::ProgramEnded{}; }, false, nullptr},
};

TEST(Core, DispatchReportsErrorsAndGoesOn) {
    for (const DispatchCase& c : dispatchCases) {
        SCOPED_TRACE(c.what);
        RecordingDialogs dialogs;
        EXPECT_EQ(rt::dispatchCommand(c.command, dialogs), c.goesOn);
        if (!c.reportText) {
            EXPECT_TRUE(dialogs.shown.empty());
            continue;
        }
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].first, "Run-time error");
        EXPECT_EQ(dialogs.shown[0].second, c.reportText);
    }
}

// A layout fault found at start-up is a logic error that names the window and the control, so the
// developer sees where to look.
TEST(Core, StartUpFaultsNameTheWindowAndTheControl) {
    const auto what = [](auto&& fault) -> std::string {
        try {
            fault();
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "(nothing thrown)";
    };
    EXPECT_EQ(what([] { rt::throwNoButton(form, "cmdNone"); }), "No command button named cmdNone on frmCore");
    EXPECT_EQ(what([] { rt::throwDuplicateControl(form, "cmdLate"); }),
              "Two controls are named cmdLate on frmCore");
}

// The four system colours a layout may name, by index, and no other: written out here, apart from
// the run time's own switch.
TEST(Core, OnlyTheFourSystemColoursOfTheLayoutsHaveARole) {
    const std::map<int, rt::SystemRole> roles = {
        {4, rt::SystemRole::Menu},
        {5, rt::SystemRole::Window},
        {10, rt::SystemRole::ActiveBorder},
        {14, rt::SystemRole::HighlightText},
    };
    for (int index = 0; index <= 0xFF; ++index) {
        SCOPED_TRACE(index);
        const auto role = rt::systemRole(static_cast<std::uint8_t>(index));
        const auto want = roles.find(index);
        if (want == roles.end()) {
            EXPECT_EQ(role, std::nullopt);
        } else {
            EXPECT_EQ(role, want->second);
        }
    }
    EXPECT_EQ(rt::SystemColour::menu.systemIndex(), 4);
    EXPECT_EQ(rt::SystemColour::window.systemIndex(), 5);
    EXPECT_EQ(rt::SystemColour::activeBorder.systemIndex(), 10);
    EXPECT_EQ(rt::SystemColour::highlightText.systemIndex(), 14);
}

} // namespace
