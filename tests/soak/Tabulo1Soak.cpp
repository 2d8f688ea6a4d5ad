// The workbench's soak table: what each click must do to the window, and what holds after every step.
#include "ListLines.h"
#include "Soak.h"
#include "Tabulo1Form.h"

#include <algorithm>

namespace {

// Both sides of the test share these limits: typedText passes them to badText to make text outside
// the accepted form, and checkClick expects the conversion report to match them.
constexpr soak::Range integerRange{-32768, 32767};
const std::string notFound = "The value was not found in the array.";
const std::string foundAt = "The value was found in the array at index ";

std::vector<std::string> lines(rt::FormWindow& window, std::string_view list) {
    return listLines(window.listBox(list));
}

// Walks from the array's own lower bound to its upper bound, both included, and formats each value
// as plain decimal, so the result can be compared directly with the lines of a list box.
std::vector<std::string> shown(const rt::Array<rt::Integer>& array) {
    std::vector<std::string> out;
    for (int i = array.lbound().value(); i <= array.ubound().value(); ++i)
        out.push_back(std::to_string(array(i).value()));
    return out;
}

struct Tabulo1Soak {
    using Logic = Tabulo1;
    using Context = soak::Context<Tabulo1>;
    static constexpr const rt::FormLayout& form = tabulo1::form;
    static constexpr const auto& clicks = tabulo1::clicks;

    // Set by checkClick on Generate and never cleared. checkInvariants reads it to choose between
    // the start state and the filled state.
    bool generated = false;

    // A value from the list, an absent or edge value, or text of a bad class.
    std::string typedText(Context& c, soak::Draw& draw) {
        // One draw picks the class: 0 to 34 a value from the list, 35 to 54 an edge value, 55 and
        // up bad text. While the list is still empty, 0 to 34 falls through to the edge values, so
        // pick never sees an empty list.
        const auto kind = draw.below(100);
        const auto org = lines(c.window(), "lstOrgArr");
        if (kind < 35 && !org.empty())
            return soak::validText(draw, std::stoll(draw.pick(org)));
        // 100 and -1 lie just outside the 0 to 99 that Generate produces, so they are valid
        // numbers that cannot be found; between(0, 99) may or may not be in the list.
        if (kind < 55)
            return soak::validText(
                draw, draw.pick<long long>({100, -1, 32767, -32768, draw.between(0, 99),
                                            draw.between(100, 32767), draw.between(-32768, -1)}));
        return soak::badText(draw, integerRange);
    }

    // Lists and arrays are read live from the window and the context, so this must run after the
    // click and before the next one, while they still agree with `after`.
    void checkClick(Context& c, std::string_view button, const soak::Snapshot& before,
                    const soak::Snapshot& after, const std::vector<soak::Shown>& dialogs) {
        rt::FormWindow& window = c.window();
        if (button == "cmdGenerate") {
            // Comes before the assertions because a failed ASSERT leaves the function, and
            // checkInvariants would then still expect the empty start state.
            generated = true;
            EXPECT_TRUE(dialogs.empty());
            const auto org = lines(window, "lstOrgArr");
            ASSERT_EQ(org.size(), 10u);
            for (const auto& line : org) {
                const auto value = soak::reads<std::int16_t>(line);
                ASSERT_TRUE(value) << line;
                EXPECT_TRUE(*value >= 0 && *value <= 99) << line;
            }
            EXPECT_EQ(after["lstDupArr"].count, 0);
            EXPECT_EQ(window.widget("txtSearch")->palette().color(QPalette::Base),
                      QApplication::palette().color(QPalette::Base));
            // Only the text is compared here: the first Generate also enables txtSearch, so
            // comparing the whole state would fail.
            for (const char* same : {"lblSearchMsg", "txtSearch"})
                EXPECT_EQ(after[same].text, before[same].text) << same;
        } else if (button == "cmdDuplicate") {
            EXPECT_TRUE(dialogs.empty());
            // The lists and the arrays behind them are compared separately, so a copy that reached
            // only one of the two fails.
            EXPECT_EQ(lines(window, "lstDupArr"), lines(window, "lstOrgArr"));
            EXPECT_EQ(shown(c.array<rt::Array<rt::Integer>>("intDupArr")),
                      shown(c.array<rt::Array<rt::Integer>>("intOrgArr")));
            for (const char* same : {"lstOrgArr", "lblSearchMsg", "txtSearch"})
                EXPECT_EQ(after[same], before[same]) << same;
        } else if (button == "cmdSearch") {
            // While the box is empty: the message box, then the input box, whose answer goes into the box.
            std::string text = before["txtSearch"].text;
            // Counts the dialogs accounted for, two per round. With an empty box and the answers
            // "" and then "42", the loop runs twice and k ends at 4, which must be all the
            // dialogs; had the second answer been "x", dialogs[4] would be the error report.
            std::size_t k = 0;
            while (text.empty()) {
                // Each round reads dialogs[k] and dialogs[k + 1], so both must exist; this also
                // ends the loop when the dialogs run out while the text is still empty.
                ASSERT_LT(k + 1, dialogs.size()) << "the empty search box did not ask for a value";
                EXPECT_EQ(dialogs[k].kind, soak::Shown::Message);
                EXPECT_EQ(dialogs[k].title, "Missing Data");
                EXPECT_EQ(dialogs[k].text, "Must enter a value to search");
                EXPECT_EQ(dialogs[k + 1].kind, soak::Shown::Input);
                EXPECT_EQ(dialogs[k + 1].title, "Required Value");
                EXPECT_EQ(dialogs[k + 1].text, "Enter a Search value");
                text = soak::oneLine(dialogs[k + 1].answer);
                k += 2;
            }
            EXPECT_EQ(after["txtSearch"].text, text);
            const auto wanted = soak::reads<std::int16_t>(text);
            if (wanted) {
                EXPECT_EQ(dialogs.size(), k);
                const auto org = lines(window, "lstOrgArr");
                const auto at = std::find(org.begin(), org.end(), std::to_string(*wanted));
                EXPECT_EQ(after["lblSearchMsg"].text,
                          at == org.end() ? notFound : foundAt + std::to_string(at - org.begin() + 1) + ".");
            } else {
                // The report must be the single dialog left after the k already checked, and must
                // exist before dialogs[k] is read.
                ASSERT_EQ(dialogs.size(), k + 1) << "bad text must be reported once";
                soak::expectConversionReport(dialogs[k], integerRange);
                EXPECT_EQ(after["lblSearchMsg"].text, before["lblSearchMsg"].text);
            }
            for (const char* same : {"lstOrgArr", "lstDupArr"})
                EXPECT_EQ(after[same], before[same]) << same;
        } else {
            // A button without a branch above fails the test instead of passing unchecked.
            ADD_FAILURE() << "no model for " << button;
        }
    }

    void checkInvariants(Context& c, const soak::Snapshot& now) {
        rt::FormWindow& window = c.window();
        // lstOrgArr always shows intOrgArr (before the first Generate: an empty list, an array of zeros).
        const auto org = lines(window, "lstOrgArr");
        if (generated)
            EXPECT_EQ(org, shown(c.array<rt::Array<rt::Integer>>("intOrgArr")));
        else
            EXPECT_TRUE(org.empty() && shown(c.array<rt::Array<rt::Integer>>("intOrgArr")) ==
                                           std::vector<std::string>(10, "0"));
        // lstDupArr is empty or shows intDupArr.
        const auto dup = lines(window, "lstDupArr");
        // Empty has to be allowed at any time, since Generate clears this list until the next
        // Duplicate.
        EXPECT_TRUE(dup.empty() || dup == shown(c.array<rt::Array<rt::Integer>>("intDupArr")));
        // The label shows one of the program's own texts.
        const std::string& label = now["lblSearchMsg"].text;
        bool known = label.empty() || label == notFound;
        // Any index from 1 to 10 is accepted, not just one that fits the current list, because
        // Generate leaves the label alone and it may describe an earlier array.
        for (int i = 1; i <= 10; ++i)
            known = known || label == foundAt + std::to_string(i) + ".";
        EXPECT_TRUE(known) << label;
        // Generate enables the rest for good; lstOrgArr never takes focus.
        for (const char* name : {"txtSearch", "cmdSearch", "cmdDuplicate"})
            EXPECT_EQ(now[name].enabled, generated) << name;
        for (const char* name : {"cmdGenerate", "cmdExit", "lstDupArr"})
            EXPECT_TRUE(now[name].enabled) << name;
        EXPECT_FALSE(now["lstOrgArr"].enabled);
    }
};

} // namespace

TABULO_SOAK(Tabulo1Soak, Tabulo1)
