// The class roster's soak table: the printed report always has 26 lines of the one form after a
// Generate and shows lngClasses; Search reports the lowest row, then column, or that the ID is absent.
#include "Rollcard4Form.h"
#include "Soak.h"

#include <optional>

namespace {

// The limits are held as long long so that badText can step one past either end, to 2147483648 or
// -2147483649, without overflow.
constexpr soak::Range longRange{-2147483648LL, 2147483647LL};
// The order matters: entry n belongs to report block n and to row n + 1 of lngClasses.
const std::vector<long long> courses{113, 126, 148, 237, 254};
const std::string notFound = "The ID was not found in any class.";

// Empty parts are kept, so n separators give n + 1 parts: "a", TAB, TAB, "b" gives "a", "" and
// "b".
std::vector<std::string> split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : line) {
        if (c == by) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The IDs of the printed report, class by class, checked against its one form on the way.
std::vector<std::vector<long long>> readReport(const std::vector<std::string>& printed) {
    std::vector<std::vector<long long>> ids;
    // A gtest ASSERT cannot be used in a function that returns a value, so the size is tested
    // again before any line is indexed.
    EXPECT_EQ(printed.size(), 26u);
    if (printed.size() != 26u)
        return ids;
    for (std::size_t n = 0; n < 6; ++n)
        EXPECT_EQ(printed[n], "") << "line " << n + 1;
    for (std::size_t row = 0; row < 5; ++row) {
        // Six empty lines come first, then four lines for each class: row 4 starts at 22 and ends
        // at 25, the last of the 26.
        const std::size_t at = 6 + 4 * row;
        EXPECT_EQ(printed[at], "") << "line " << at + 1;
        EXPECT_EQ(printed[at + 2], "") << "line " << at + 3;
        EXPECT_EQ(printed[at + 3], std::string(100, '_')) << "line " << at + 4;
        // "Tarv<course>", then six IDs, each followed by a TAB.
        const auto fields = split(printed[at + 1], '\t');
        // The label, six IDs and the empty part after the last TAB make eight.
        EXPECT_EQ(fields.size(), 8u) << printed[at + 1];
        if (fields.size() != 8u)
            return {};
        EXPECT_EQ(fields[0], "Tarv" + std::to_string(courses[row]));
        EXPECT_EQ(fields[7], "") << "the row line ends with a TAB";
        std::vector<long long> rowIds;
        for (std::size_t k = 1; k <= 6; ++k) {
            const auto id = soak::reads<std::int32_t>(fields[k]);
            EXPECT_TRUE(id && *id >= 10000000 && *id <= 19999999) << fields[k];
            // An unreadable ID has already failed the test; the 0 keeps the later IDs in their
            // columns.
            rowIds.push_back(id.value_or(0));
        }
        ids.push_back(rowIds);
    }
    return ids;
}

// Both indexes count from 1 as in lngClasses, whose column 1 holds the course, so IDs have columns
// 2 to 7. The first ID of the second class gives (2 , 2) and Tarv126. A row outside 1 to 5 would
// read past courses.
std::string foundText(std::size_t row, std::size_t column) {
    return "The ID was found at index (" + std::to_string(row) + " , " + std::to_string(column) +
           "). This is the Tarv" + std::to_string(courses[row - 1]) + " class.";
}

struct Rollcard4Soak {
    using Logic = Rollcard4;
    using Context = soak::Context<Rollcard4>;
    static constexpr const rt::FormLayout& form = rollcard4::form;
    static constexpr const auto& clicks = rollcard4::clicks;

    // Starts false with each fresh window. checkClick sets it before checkInvariants runs for the
    // same step, so the invariants already expect a report.
    bool generated = false;

    // An ID of the report, an absent or edge value, or text of a bad class.
    std::string typedText(Context& c, soak::Draw& draw) {
        const auto kind = draw.below(100);
        if (kind < 35 && generated) {
            const auto ids = readReport(snapshotPrinted(c));
            if (!ids.empty())
                return soak::validText(draw, draw.pick(draw.pick(ids)));
        }
        // Draws below 35 also land here while there is no report to pick from. 113 and 254 stand
        // in the course column, which a search must not match; 9999999 and 20000000 lie just
        // outside the ID range.
        if (kind < 55)
            return soak::validText(draw,
                                   draw.pick<long long>({113, 254, 9999999, 20000000, 0, -1, longRange.max,
                                                         longRange.min, draw.between(10000000, 19999999)}));
        return soak::badText(draw, longRange);
    }

    static std::vector<std::string> snapshotPrinted(Context& c) {
        std::vector<std::string> lines;
        for (const QString& line : c.window().printedLines())
            lines.push_back(line.toStdString());
        return lines;
    }

    void checkClick(Context& c, std::string_view button, const soak::Snapshot& before,
                    const soak::Snapshot& after, const std::vector<soak::Shown>& dialogs) {
        EXPECT_TRUE(button == "cmdGenerateRollcards" || button == "cmdSearch") << button;
        if (button == "cmdGenerateRollcards") {
            generated = true;
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(after.printed.size(), 26u) << "the report replaces the earlier one";
            EXPECT_EQ(c.window().widget("txtSearchID")->palette().color(QPalette::Base),
                      QApplication::palette().color(QPalette::HighlightedText));
            // Generate leaves an earlier search result on show, even though the IDs it spoke of
            // may be gone.
            for (const char* same : {"lblSearchMsg", "txtSearchID"})
                EXPECT_EQ(after[same].text, before[same].text) << same;
            return;
        }
        const std::string& text = before["txtSearchID"].text;
        const auto wanted = soak::reads<std::int32_t>(text);
        if (wanted) {
            EXPECT_TRUE(dialogs.empty());
            std::string expected = notFound;
            const auto ids = readReport(after.printed);
            // Both loops stop at the first match, so a duplicated ID is expected at its lowest
            // row, then its lowest column.
            for (std::size_t row = 0; row < ids.size() && expected == notFound; ++row)
                for (std::size_t column = 0; column < ids[row].size() && expected == notFound; ++column)
                    if (ids[row][column] == *wanted)
                        expected = foundText(row + 1, column + 2);
            EXPECT_EQ(after["lblSearchMsg"].text, expected) << "searching " << text;
        } else {
            // The label is emptied before the text is converted; the error stops the command there.
            ASSERT_EQ(dialogs.size(), 1u) << "bad text must be reported once";
            soak::expectConversionReport(dialogs[0], longRange);
            EXPECT_EQ(after["lblSearchMsg"].text, "");
        }
        // Whether the ID is found, absent or refused, a search leaves the report and the typed
        // text alone.
        EXPECT_EQ(after.printed, before.printed);
        EXPECT_EQ(after["txtSearchID"].text, text);
    }

    void checkInvariants(Context& c, const soak::Snapshot& now) {
        // After a Generate the report always has 26 lines and shows lngClasses; before it, nothing.
        if (generated) {
            const auto ids = readReport(now.printed);
            const rt::Array2D<rt::Long>& classes = c.array<rt::Array2D<rt::Long>>("lngClasses");
            for (std::size_t row = 0; row < ids.size(); ++row) {
                // The printed IDs start at column 2 of the array, so ids[4][5] is compared with
                // classes(5, 7).
                EXPECT_EQ(classes(static_cast<int>(row + 1), 1).value(), courses[row]);
                for (std::size_t column = 0; column < ids[row].size(); ++column)
                    EXPECT_EQ(classes(static_cast<int>(row + 1), static_cast<int>(column + 2)).value(),
                              ids[row][column]);
            }
        } else {
            EXPECT_TRUE(now.printed.empty());
        }
        // The label shows one of the program's own texts.
        const std::string& label = now["lblSearchMsg"].text;
        // The label may date from before the latest Generate, so it is compared with every
        // possible text and not with the present IDs.
        bool known = label.empty() || label == notFound;
        for (std::size_t row = 1; row <= 5; ++row)
            for (std::size_t column = 2; column <= 7; ++column)
                known = known || label == foundText(row, column);
        EXPECT_TRUE(known) << label;
        for (const char* name : {"txtSearchID", "cmdSearch"})
            EXPECT_EQ(now[name].enabled, generated) << name;
        for (const char* name : {"cmdGenerateRollcards", "cmdExit"})
            EXPECT_TRUE(now[name].enabled) << name;
    }
};

} // namespace

TABULO_SOAK(Rollcard4Soak, Rollcard4)
