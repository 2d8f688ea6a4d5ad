// The sentences that tell a command's outcome, as literal words, and the report's rows.
#include "Outcome.h"
#include "Dispatch.h"
#include "Form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using rt::ListState;
using rt::WindowState;

// Every field spelled out: lists, label captions, lines printed, print clears, report rows.
WindowState state(std::vector<ListState> lists, std::vector<std::string> labels, std::size_t printed = 0,
                  int printClears = 0, int reportRows = 0) {
    WindowState s;
    s.lists = std::move(lists);
    s.labels = std::move(labels);
    s.printed = printed;
    s.printClears = printClears;
    s.reportRows = reportRows;
    return s;
}
// The three values of a ListState here are the name told, the number of items and how often the
// list was cleared.
WindowState lists(std::vector<ListState> l) {
    return state(std::move(l), {});
}
WindowState labels(std::vector<std::string> l) {
    return state({}, std::move(l));
}
WindowState report(std::size_t printed, int printClears, int reportRows) {
    return state({}, {}, printed, printClears, reportRows);
}

struct Case {
    const char* what;
    WindowState before, after;
    const char* said;
};

// A list with items before and the same clear count tells what was added: 12 to 24 gives 12 added,
// 24 in all. One that was cleared or started empty tells its full count, so 10 to 10 with one more
// clear still gives 10 items. A list that was empty and stays so is not told. The report goes by
// its rows, so two printed lines without a row say nothing. A label is told by its new text,
// unless that is empty.
const Case cases[] = {
    {"nothing changed", lists({{"Student IDs", 12, 0}}), lists({{"Student IDs", 12, 0}}), ""},
    {"a list filled the first time", lists({{"Original array values", 0, 0}}),
     lists({{"Original array values", 10, 0}}), "Original array values: 10 items."},
    {"a list filled anew", lists({{"Original array values", 10, 1}}),
     lists({{"Original array values", 10, 2}}), "Original array values: 10 items."},
    {"one line", lists({{"Results", 0, 0}}), lists({{"Results", 1, 0}}), "Results: 1 item."},
    {"lines added", lists({{"Student IDs", 12, 0}}), lists({{"Student IDs", 24, 0}}),
     "Student IDs: 12 items added, 24 in all."},
    {"one line added", lists({{"Student IDs", 12, 0}}), lists({{"Student IDs", 13, 0}}),
     "Student IDs: 1 item added, 13 in all."},
    {"a list emptied", lists({{"Student IDs", 12, 0}}), lists({{"Student IDs", 0, 1}}),
     "Student IDs: empty."},
    {"an empty list cleared again", lists({{"Student IDs", 0, 0}}), lists({{"Student IDs", 0, 1}}), ""},
    {"two lists, in order", lists({{"Original array values", 0, 0}, {"Duplicate array values", 0, 0}}),
     lists({{"Original array values", 10, 1}, {"Duplicate array values", 10, 1}}),
     "Original array values: 10 items. Duplicate array values: 10 items."},
    {"a report printed", report(0, 0, 0), report(17, 1, 5), "Printed report: 5 rows."},
    {"a report printed anew, same length", report(17, 1, 5), report(17, 2, 5), "Printed report: 5 rows."},
    {"one row", report(0, 0, 0), report(2, 0, 1), "Printed report: 1 row."},
    {"only rules printed", report(0, 0, 0), report(2, 0, 0), ""},
    {"a label's new text", labels({"", "Original Array"}),
     labels({"The value was not found in the array.", "Original Array"}),
     "The value was not found in the array."},
    {"a label unchanged is not said again", labels({"The value was not found in the array."}),
     labels({"The value was not found in the array."}), ""},
    {"a label emptied", labels({"Found."}), labels({""}), ""},
    {"lists, then the report, then labels", state({{"Student IDs", 0, 0}}, {"a"}, 0, 0, 0),
     state({{"Student IDs", 3, 0}}, {"b"}, 4, 1, 2), "Student IDs: 3 items. Printed report: 2 rows. b"},
};

TEST(Outcome, Sentences) {
    for (const Case& c : cases)
        EXPECT_EQ(rt::outcomeSentence(c.before, c.after), c.said) << c.what;
}

// A burst of commands is told once, from before the first to after the last.
TEST(Outcome, BurstEndsInOneUpToDateSentence) {
    rt::OutcomeBurst burst;
    // Without a begin there is no earlier state to compare with, so there is nothing to say.
    EXPECT_EQ(burst.sentence(lists({{"Student IDs", 12, 0}})), "");
    burst.begin(lists({{"Student IDs", 12, 0}}));
    EXPECT_EQ(burst.sentence(lists({{"Student IDs", 24, 0}})), "Student IDs: 12 items added, 24 in all.");
    // This begin must not replace the first state: the sentence counts 36 - 12 = 24 items.
    // Starting afresh here would leave the first 12 untold.
    burst.begin(lists({{"Student IDs", 24, 0}})); // not said yet: the burst goes on
    EXPECT_EQ(burst.sentence(lists({{"Student IDs", 36, 0}})), "Student IDs: 24 items added, 36 in all.");
    // Closes the burst, so the next begin takes a new starting state and the count is 48 - 36 =
    // 12.
    burst.said();
    EXPECT_FALSE(burst.isOpen());
    burst.begin(lists({{"Student IDs", 36, 0}}));
    EXPECT_EQ(burst.sentence(lists({{"Student IDs", 48, 0}})), "Student IDs: 12 items added, 48 in all.");
    // A label that went there and back within one burst is no news.
    rt::OutcomeBurst flip;
    flip.begin(labels({"Found at 1."}));
    // Not taken as a starting state, since the burst is already open; the end is compared with the
    // first text and equals it.
    flip.begin(labels({"Not found."}));
    EXPECT_EQ(flip.sentence(labels({"Found at 1."})), "");
}

// nullopt marks a line that is no report row: a blank one, or a rule of three or more of the same
// sign, with spaces around it ignored. Two underscores or a mix of signs are still a cell. A TAB
// at the end adds no empty cell, so the Tarv113 line has three, while the empty field between
// Class and ID is kept.
TEST(Outcome, ReportRows) {
    const struct {
        const char* line;
        std::optional<std::vector<std::string>> cells;
    } rows[] = {
        {"", std::nullopt},
        {"   \t ", std::nullopt},
        {"____________________", std::nullopt},
        {"  ---  ", std::nullopt},
        {"===", std::nullopt},
        {"__", std::vector<std::string>{"__"}},
        {"_-_", std::vector<std::string>{"_-_"}},
        {"Tarv113\t10000001\t10000002\t", std::vector<std::string>{"Tarv113", "10000001", "10000002"}},
        {"Class\t\tID", std::vector<std::string>{"Class", "", "ID"}},
        {"one field", std::vector<std::string>{"one field"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rt::reportCells(row.line), row.cells) << '"' << row.line << '"';
}

TEST(Outcome, OrderIsTabIndexListsAndLabelsOnly) {
    using rt::Colours;
    using rt::ControlRow;
    using rt::Kind;
    // These rows are static because the constexpr form below refers to them, and the address of an
    // automatic array is not a constant expression.
    static constexpr ControlRow rows[] = {
        {"lblLate", Kind::Label, "", 0, 0, 15, 15, rt::enabled, Colours::standard(), 5},
        {"cmdGo", Kind::Button, "Go", 0, 0, 15, 15, rt::enabled, Colours::standard(), 0},
        {"lstB", Kind::ListBox, "", 0, 0, 15, 15, rt::enabled, Colours::standard(), 2},
        {"txtIn", Kind::TextBox, "", 0, 0, 15, 15, rt::enabled, Colours::standard(), 1},
        {"lstA", Kind::ListBox, "", 0, 0, 15, 15, rt::enabled, Colours::standard(), 2},
    };
    constexpr rt::FormLayout form{.name = "frm",
                                  .caption = "F",
                                  .background = rt::Colour::standard(),
                                  .clientWidth = 150,
                                  .clientHeight = 150,
                                  .controls = rows};
    std::vector<std::string> names;
    for (const ControlRow* row : rt::outcomeOrder(form))
        names.emplace_back(row->name);
    // The button at 0 and the text box at 1 drop out. Both lists have index 2 and keep the table's
    // order, so lstB comes before lstA. The label stays in, although tabOrder leaves labels out.
    EXPECT_EQ(names, (std::vector<std::string>{"lstB", "lstA", "lblLate"}));
}

class NoDialogs : public rt::Dialogs {
public:
    void messageBox(std::string_view text, std::string_view) override { shown.emplace_back(text); }
    std::string inputBox(std::string_view, std::string_view) override { return {}; }
    std::vector<std::string> shown;
};

// The dispatcher reads the window before and after: a command that fails after changing something
// still tells what changed; one that ends the program tells nothing.
TEST(Outcome, DispatcherTellsWhatTheCommandDid) {
    NoDialogs dialogs;
    int count = 0;
    // Reads count at the moment of the call, so the dispatcher sees 0 before the first command and
    // 10 after it.
    const auto state = [&] { return lists({{"Student IDs", count, 0}}); };
    rt::OutcomeBurst burst;
    auto told = rt::dispatchCommand([&] { count += 10; }, dialogs, state, burst);
    EXPECT_TRUE(told.goesOn);
    EXPECT_EQ(told.outcome, "Student IDs: 10 items.");
    // Left open, the burst would still start from 0, and the next command would be told as 12
    // items instead of 2 added.
    burst.said();
    told = rt::dispatchCommand(
        [&] {
            // The change comes before the throw and is not undone, so the list goes from 10 to 12
            // and is told as well as the error.
            count += 2;
            throw rt::RuntimeError(rt::ErrorKind::Overflow, "too big");
        },
        dialogs, state, burst);
    EXPECT_TRUE(told.goesOn);
    EXPECT_EQ(told.outcome, "Student IDs: 2 items added, 12 in all.");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    burst.said();
    told = rt::dispatchCommand([] {}, dialogs, state, burst);
    EXPECT_EQ(told.outcome, "");
    burst.said();
    told = rt::dispatchCommand([] { throw rt::ProgramEnded{}; }, dialogs, state, burst);
    EXPECT_FALSE(told.goesOn);
    EXPECT_EQ(told.outcome, "");
}

} // namespace
