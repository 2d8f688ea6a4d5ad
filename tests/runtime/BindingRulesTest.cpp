// What both bindings take from the core instead of deciding it themselves: where a list key moves
// to, a pasted line break, text colour on a background, line and TAB metrics, the control table,
// a list box's lines.
#include "Contrast.h"
#include "ControlModel.h"
#include "ControlTable.h"
#include "ListBoxLines.h"
#include "ListKeys.h"
#include "Metrics.h"
#include "Random.h"
#include "RuntimeError.h"
#include "SingleLine.h"
#include "WindowFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using rt::ListKey;

struct KeyCase {
    ListKey key;
    int current, count, pageRows;
    int expected;
};

TEST(BindingRules, ListKeysMoveWithinTheLines) {
    const KeyCase cases[] = {
        // key             current count page  expected
        {ListKey::Down, -1, 10, 4, 0}, // an arrow from no line goes to the first
        {ListKey::Up, -1, 10, 4, 0},
        {ListKey::Down, 0, 10, 4, 1},
        {ListKey::Down, 9, 10, 4, 9}, // stops at the last line
        {ListKey::Up, 0, 10, 4, 0},   // and at the first
        {ListKey::Up, 5, 10, 4, 4},
        {ListKey::PageDown, 0, 10, 4, 4},
        {ListKey::PageDown, 8, 10, 4, 9},
        {ListKey::PageDown, -1, 10, 4, 4}, // a page from no line counts from the first
        {ListKey::PageUp, 6, 10, 4, 2},
        {ListKey::PageUp, 2, 10, 4, 0},
        {ListKey::PageUp, -1, 10, 4, 0},
        {ListKey::PageDown, 3, 10, 0, 4}, // a view too small for a line still pages by one
        {ListKey::Home, 7, 10, 4, 0},
        {ListKey::End, 2, 10, 4, 9},
        {ListKey::End, -1, 1, 4, 0},
        {ListKey::Down, -1, 0, 4, -1}, // an empty list has no line to move to
        {ListKey::End, -1, 0, 4, -1},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(rt::lineAfterKey(c.key, c.current, c.count, c.pageRows), c.expected)
            << "key " << static_cast<int>(c.key) << " from " << c.current << " of " << c.count;
}

TEST(BindingRules, ALineBreakEnteringAOneLineBoxIsASpace) {
    const std::pair<std::string, std::string> cases[] = {
        {"7", "7"},         {"7\n", "7 "},
        {"7\r\n5", "7 5"},  {"7\r5", "7 5"},
        {"7\n\n5", "7  5"}, {"7\r\n\r\n", "7  "},
        {"\n\r", "  "}, // LF CR is two breaks
        {"a\tb", "a\tb"},   {"\xC3\xA9\n", "\xC3\xA9 "},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(rt::singleLine(typed), kept);
}

// Luminances and ratios worked out by hand from WCAG 2's formula.
TEST(BindingRules, OneLuminanceForEveryColour) {
    EXPECT_DOUBLE_EQ(rt::relativeLuminance({0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(rt::relativeLuminance({255, 255, 255}), 1.0);
    EXPECT_NEAR(rt::relativeLuminance({128, 128, 128}), 0.2158605, 1e-7);
    EXPECT_NEAR(rt::relativeLuminance({255, 0, 0}), 0.2126, 1e-12);
    EXPECT_NEAR(rt::relativeLuminance({120, 121, 126}), 0.1917417, 1e-7);
    EXPECT_NEAR(rt::contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-12);
    EXPECT_NEAR(rt::contrastRatio({118, 118, 118}, {255, 255, 255}), 4.5422, 1e-4);
    // The tabulated curve is the formula at every channel value.
    for (int v = 0; v < 256; ++v) {
        const double c = v / 255.0;
        const double curve = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        ASSERT_NEAR(rt::relativeLuminance({v, v, v}), curve, 1e-15) << v;
    }
}

struct TextCase {
    rt::Rgb background, preferred, expected;
};

TEST(BindingRules, TextOnABackgroundKeepsItsColourWhereItReads) {
    constexpr rt::Rgb black{0, 0, 0}, white{255, 255, 255};
    const TextCase cases[] = {
        {{118, 118, 118}, white, white},                  // 4.54:1: kept
        {{119, 119, 119}, white, black},                  // 4.48:1: black reads better (4.69:1)
        {{120, 121, 126}, white, black},                  // 4.34:1 against black's 4.83:1
        {{120, 121, 126}, black, black},                  // 4.83:1: kept
        {{255, 255, 255}, {236, 236, 236}, black},        // a dark scheme's text on a light system colour
        {{30, 30, 30}, {240, 240, 240}, {240, 240, 240}}, // a dark scheme's text on its own field
        {{0, 0, 0}, black, white},
        {{255, 0, 0}, {255, 255, 255}, black}, // 4.00:1 against 5.25:1
    };
    for (const TextCase& c : cases) {
        const rt::Rgb got = rt::readableTextOn(c.background, c.preferred);
        EXPECT_EQ((std::vector{got.red, got.green, got.blue}),
                  (std::vector{c.expected.red, c.expected.green, c.expected.blue}))
            << "on " << c.background.red << "," << c.background.green << "," << c.background.blue;
    }
    // With no colour of its own to keep, whichever of the two contrasts more.
    EXPECT_EQ(rt::blackOrWhiteOn({118, 118, 118}).red, 0);   // 4.62:1 against 4.54:1
    EXPECT_EQ(rt::blackOrWhiteOn({116, 116, 116}).red, 255); // 4.48:1 against 4.69:1
}

TEST(BindingRules, LineAndTabMetricsFromTheMeasuredFont) {
    struct Case {
        int lineSpacing;
        double xAdvance;
        int listRow, printLine;
        double listTab;
    };
    const Case cases[] = {
        {13, 6.5, 14, 13, 52.0}, // the 8 pt form font at 96 dpi, unhinted 'x'
        {13, 7.0, 14, 13, 56.0}, // the same, hinted
        {26, 13.0, 27, 26, 104.0},
        {0, -1.0, 2, 1, 0.0}, // a font that measures nothing still gives rows a pixel
    };
    for (const Case& c : cases) {
        const rt::TextMetrics m = rt::textMetrics(c.lineSpacing, c.xAdvance);
        EXPECT_EQ(m.listRowHeight, c.listRow);
        EXPECT_EQ(m.printLineHeight, c.printLine);
        EXPECT_DOUBLE_EQ(m.listTabStop, c.listTab);
    }
    rt::FormLayout form{.name = "frm",
                        .caption = "",
                        .background = rt::Colour::standard(),
                        .clientWidth = 0,
                        .clientHeight = 0,
                        .controls = {}};
    EXPECT_DOUBLE_EQ(rt::printTabStopPixels(form), 80.0);
    form.printTabStop = 1000;
    EXPECT_NEAR(rt::printTabStopPixels(form), 66.6666667, 1e-6); // fractional, not 66
}

TEST(BindingRules, TheWindowFontIsEightPointDejaVuSansOrTheNearestFace) {
    const std::vector<std::string_view> expected = {"DejaVu Sans", "Verdana", "Segoe UI", "Arial"};
    const rt::WindowFont font = rt::windowFont();
    EXPECT_EQ(std::vector<std::string_view>(font.faces.begin(), font.faces.end()), expected);
    EXPECT_EQ(font.points, 8);
}

struct Record {
    rt::ControlRow row;
};

constexpr rt::ControlRow tableRows[] = {
    {"lblLast", rt::Kind::Label, "", 0, 0, 150, 150, rt::enabled, rt::Colours::standard(), 9},
    {"cmdGo", rt::Kind::Button, "Go", 0, 0, 150, 150, rt::enabled, rt::Colours::standard(), 2},
    {"lstTie", rt::Kind::ListBox, "", 0, 0, 150, 150, rt::enabled, rt::Colours::standard(), 0},
    {"txtTie", rt::Kind::TextBox, "", 0, 0, 150, 150, rt::enabled, rt::Colours::standard(), 0},
};
constexpr rt::FormLayout tableForm{.name = "frmTable",
                                   .caption = "Table",
                                   .background = rt::Colour::standard(),
                                   .clientWidth = 1500,
                                   .clientHeight = 1500,
                                   .controls = tableRows};

TEST(BindingRules, TheControlTableFindsByNameAndKindAndOrdersByTabIndex) {
    rt::ControlTable<Record> table(tableForm);
    for (const rt::ControlRow& row : tableRows)
        table.add(std::make_unique<Record>(Record{row}));
    std::vector<std::string> order;
    for (const Record* record : table.inTabIndexOrder())
        order.emplace_back(record->row.name);
    EXPECT_EQ(order, (std::vector<std::string>{"lstTie", "txtTie", "cmdGo", "lblLast"}));
    EXPECT_EQ(table.find("cmdGo", rt::Kind::Button).row.name, "cmdGo");
    EXPECT_EQ(&table.button("cmdGo"), &table.find("cmdGo", rt::Kind::Button));
    EXPECT_EQ(table.find("cmdNone"), nullptr);
    EXPECT_THROW(table.find("cmdNone", rt::Kind::Button), rt::RuntimeError);
    EXPECT_THROW(table.find("lstTie", rt::Kind::Button), rt::RuntimeError);
    // Start-up faults of the program: a Click bound to what is not a button, a name twice.
    EXPECT_THROW(table.button("lstTie"), std::logic_error);
    EXPECT_THROW(table.button("cmdNone"), std::logic_error);
    EXPECT_THROW(table.add(std::make_unique<Record>(Record{tableRows[1]})), std::logic_error);
}

// A list's lines after each step: "+TEXT" adds a line, "clear" empties the list.
struct ListStep {
    const char* step;
    std::vector<std::string> lines; // what the list then holds, in order
    int clears;
};

TEST(BindingRules, AListKeepsItsLinesInOrderAndCountsItsClears) {
    const ListStep steps[] = {
        {"+72", {"72"}, 0},
        {"+", {"72", ""}, 0}, // an empty line is a line
        {"+1\t\t9632580", {"72", "", "1\t\t9632580"}, 0},
        {"+72", {"72", "", "1\t\t9632580", "72"}, 0}, // never sorted, never merged
        {"clear", {}, 1},
        {"clear", {}, 2}, // emptying an empty list still counts: it was filled anew
        {"+\xC3\xA9t\xC3\xA9", {"\xC3\xA9t\xC3\xA9"}, 2}, // UTF-8 kept as it came
    };
    rt::ListBoxLines list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.clears(), 0);
    for (const ListStep& s : steps) {
        const std::string step = s.step;
        if (step == "clear")
            list.clear();
        else
            list.append(step.substr(1));
        SCOPED_TRACE(step);
        ASSERT_EQ(list.count(), static_cast<int>(s.lines.size()));
        EXPECT_EQ(list.empty(), s.lines.empty());
        EXPECT_EQ(list.clears(), s.clears);
        for (int row = 0; row < list.count(); ++row) {
            EXPECT_EQ(list.at(row), s.lines[static_cast<std::size_t>(row)]) << "row " << row;
            EXPECT_EQ(&list[row], &list.at(row));
        }
    }
}

struct LineAsked {
    int count; // lines in the list
    int row;
    const char* expected; // the line, or the Control error's message
};

TEST(BindingRules, AskingForAListLineThatIsNotThereIsAControlError) {
    const LineAsked cases[] = {
        {3, 0, "line 0"},
        {3, 2, "line 2"},
        {3, 3, "The list has no line 3."},
        {3, -1, "The list has no line -1."},
        {0, 0, "The list has no line 0."},
        {1, 2147483647, "The list has no line 2147483647."},
    };
    for (const LineAsked& c : cases) {
        rt::ListBoxLines list;
        for (int i = 0; i < c.count; ++i)
            list.append("line " + std::to_string(i));
        std::string got;
        try {
            got = list.at(c.row);
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.kind(), rt::ErrorKind::Control);
            got = e.message();
        }
        EXPECT_EQ(got, c.expected) << "row " << c.row << " of " << c.count;
    }
}

// A view that writes down what it is told, as a binding's widget would show it.
struct RecordingView : rt::ControlView {
    std::vector<std::string> told;
    rt::ListBoxLines shown;
    std::string typed = "what the user typed";
    RecordingView() : ControlView(&shown) {}

    static std::string hex(rt::Colour c) {
        char out[16];
        std::snprintf(out, sizeof out, "%08X", static_cast<unsigned>(c.value()));
        return out;
    }
    void showEnabled(bool on) override { told.push_back(on ? "enabled" : "disabled"); }
    void showCaption(const std::string& caption) override { told.push_back("caption " + caption); }
    void showColours(const rt::Colours& c) override {
        told.push_back("colours " + hex(c.back) + " " + hex(c.fore));
    }
    void addLine(std::string_view line) override {
        shown.append(line);
        told.push_back("line " + std::string(line));
    }
    void clearLines() override {
        shown.clear();
        told.push_back("clear");
    }
    std::string typedText() const override { return typed; }
    void showText(std::string_view text) override { told.push_back("text " + std::string(text)); }
};

// One call of program logic on a control, and what the model then holds and the view is told.
struct ControlStep {
    const char* call;
    std::function<void(rt::ControlModel&)> run;
    bool enabled;
    const char* caption;
    const char* told; // what the view was told, "" for nothing
};

constexpr rt::ControlRow modelRow{"lblResult",
                                  rt::Kind::Label,
                                  "Start",
                                  0,
                                  0,
                                  150,
                                  150,
                                  rt::disabled,
                                  rt::Colours{rt::Colour::bgr(0x00FF00), rt::Colour::standard()},
                                  1};

TEST(BindingRules, AControlKeepsItsStateAndItsViewOnlyShowsIt) {
    const ControlStep steps[] = {
        {"nothing yet", [](rt::ControlModel&) {}, false, "Start", ""},
        {"setEnabled(false)", [](rt::ControlModel& m) { m.setEnabled(false); }, false, "Start", ""},
        {"setEnabled(true)", [](rt::ControlModel& m) { m.setEnabled(true); }, true, "Start", "enabled"},
        {"setEnabled(true) again", [](rt::ControlModel& m) { m.setEnabled(true); }, true, "Start", ""},
        {"setCaption", [](rt::ControlModel& m) { m.setCaption("Found at 3"); }, true, "Found at 3",
         "caption Found at 3"},
        {"setCaption same", [](rt::ControlModel& m) { m.setCaption("Found at 3"); }, true, "Found at 3",
         "caption Found at 3"},
        {"setBackColour", [](rt::ControlModel& m) { m.setBackColour(rt::Colour::bgr(0xC0C0C0)); }, true,
         "Found at 3", "colours 00C0C0C0 FFFFFFFF"},
        {"setForeColour", [](rt::ControlModel& m) { m.setForeColour(rt::SystemColour::window); }, true,
         "Found at 3", "colours 00C0C0C0 80000005"},
        {"addItem", [](rt::ControlModel& m) { m.addItem("7\t3"); }, true, "Found at 3", "line 7\t3"},
        {"clear", [](rt::ControlModel& m) { m.clear(); }, true, "Found at 3", "clear"},
        {"setText", [](rt::ControlModel& m) { m.setText("42"); }, true, "Found at 3", "text 42"},
        {"setEnabled(false)", [](rt::ControlModel& m) { m.setEnabled(false); }, false, "Found at 3",
         "disabled"},
    };
    RecordingView view;
    rt::ControlModel model(modelRow, view);
    for (const ControlStep& s : steps) {
        view.told.clear();
        s.run(model);
        SCOPED_TRACE(s.call);
        EXPECT_EQ(model.isEnabled(), s.enabled);
        EXPECT_EQ(model.state().enabled, s.enabled);
        EXPECT_EQ(model.caption(), s.caption);
        EXPECT_EQ(model.state().caption, s.caption);
        const std::vector<std::string> told =
            *s.told ? std::vector<std::string>{s.told} : std::vector<std::string>{};
        EXPECT_EQ(view.told, told);
    }
    // The colours the model now holds, and a list's lines and a box's text read through the view.
    EXPECT_EQ(model.state().colours.back, rt::Colour::bgr(0xC0C0C0));
    EXPECT_EQ(model.state().colours.fore, rt::SystemColour::window);
    model.addItem("one");
    model.addItem("two");
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.item(1), "two");
    EXPECT_THROW(model.item(2), rt::RuntimeError);
    EXPECT_EQ(model.text(), "what the user typed");
}

TEST(BindingRules, AControlStartsAsItsLayoutRowSays) {
    RecordingView view;
    const rt::ControlModel model(modelRow, view);
    EXPECT_FALSE(model.isEnabled());
    EXPECT_EQ(model.caption(), "Start");
    EXPECT_EQ(model.state().colours.back, rt::Colour::bgr(0x00FF00));
    EXPECT_TRUE(model.state().colours.fore.isStandard());
    EXPECT_TRUE(view.told.empty()) << "the view shows the row already";
}

constexpr rt::ControlRow toldRows[] = {
    {"lstOrg", rt::Kind::ListBox, "", 0, 0, 150, 150, rt::enabled, rt::Colours::standard(), 0,
     "Original values"},
    {"lblFound", rt::Kind::Label, "Not yet", 0, 0, 150, 150, rt::enabled, rt::Colours::standard(), 1},
    {"lstCopy", rt::Kind::ListBox, "", 0, 0, 150, 150, rt::enabled, rt::Colours::standard(), 2,
     "Copied values"},
};

// The window the outcome sentences see is read from the models alone, in the order given.
TEST(BindingRules, TheWindowStateIsReadFromTheControlModels) {
    RecordingView views[3];
    rt::ControlModel org(toldRows[0], views[0]), found(toldRows[1], views[1]), copy(toldRows[2], views[2]);
    const std::vector<const rt::ControlModel*> told = {&copy, &found, &org};

    rt::WindowState start = rt::windowState(told, {});
    ASSERT_EQ(start.lists.size(), 2u);
    EXPECT_EQ(start.lists[0].name, "Copied values");
    EXPECT_EQ(start.lists[0].count, 0);
    EXPECT_EQ(start.lists[1].name, "Original values");
    EXPECT_EQ(start.labels, (std::vector<std::string>{"Not yet"}));
    EXPECT_EQ(start.printed, 0u);

    org.addItem("7");
    org.addItem("8");
    copy.clear();
    copy.addItem("7");
    found.setCaption("Found at 2");
    const rt::WindowState now = rt::windowState(told, rt::PrintTally{5, 3, 4});
    ASSERT_EQ(now.lists.size(), 2u);
    EXPECT_EQ(now.lists[0].name, "Copied values");
    EXPECT_EQ(now.lists[0].count, 1);
    EXPECT_EQ(now.lists[0].clears, 1);
    EXPECT_EQ(now.lists[1].name, "Original values");
    EXPECT_EQ(now.lists[1].count, 2);
    EXPECT_EQ(now.lists[1].clears, 0);
    EXPECT_EQ(now.labels, (std::vector<std::string>{"Found at 2"}));
    EXPECT_EQ(now.printed, 5u);
    EXPECT_EQ(now.printClears, 3);
    EXPECT_EQ(now.reportRows, 4);
    // What a screen reader is then told, from these two states.
    EXPECT_EQ(rt::outcomeSentence(start, now),
              "Copied values: 1 item. Original values: 2 items. Printed report: 4 rows. Found at 2");
}

TEST(BindingRules, AWindowsGeneratorDoesNotStartFromTheFixedState) {
    rt::Random fixed;
    rt::Random window = rt::Random::forWindow();
    EXPECT_NE(window.next(), fixed.next());
}

} // namespace
