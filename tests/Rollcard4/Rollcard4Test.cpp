// The class roster through its real window on the offscreen platform, driven by real clicks: the
// printed report as a model and as ink, the two-dimensional search, bad search text, and the layout.
#include "ExpectedWindows.h"
#include "NamedArrays.h"
#include "Program.h"
#include "Rollcard4Form.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

namespace {

constexpr int courses[] = {113, 126, 148, 237, 254};
constexpr int reportLines = 26;

std::uint64_t stillClock() {
    return 0x1234;
}

struct Cell {
    int row, column;
};

class Rollcard4Window : public ::testing::Test {
protected:
    Rollcard4Window() : program(rollcard4::form, rollcard4::clicks) {
        arrays.stop();
        window().setDialogs(&dialogs);
        // A clock held still makes every Generate of a test repeatable.
        window().random() = rt::Random(seed, stillClock);
        window().show();
    }

    rt::FormWindow& window() { return program.window(); }
    // Writable, so a test can lay out cases (a repeated ID) that random draws would almost never give.
    rt::Array2D<rt::Long>& table() { return arrays.get<rt::Array2D<rt::Long>>("lngClasses"); }
    void click(std::string_view name) { QTest::mouseClick(window().widget(name), Qt::LeftButton); }
    std::string caption() { return window().label("lblSearchMsg").caption(); }
    void search(const std::string& text) {
        window().textBox("txtSearchID").setText(text);
        click("cmdSearch");
    }
    std::vector<std::string> printed() {
        std::vector<std::string> out;
        for (const QString& line : window().printedLines())
            out.push_back(line.toStdString());
        return out;
    }
    std::vector<int> cells() {
        std::vector<int> out;
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 7; ++j)
                out.push_back(table()(i, j).value());
        return out;
    }
    bool holds(int id) {
        const auto all = cells();
        return std::count(all.begin(), all.end(), id) > 0;
    }
    std::string id(int i, int j) { return std::to_string(table()(i, j).value()); }
    // A grab of the window with the controls painted over: what is left that is not background is
    // the printed report's ink.
    QImage printInk() {
        QImage image = window().grab().toImage();
        QPainter painter(&image);
        for (const rt::ControlRow& row : rollcard4::controls)
            painter.fillRect(window().widget(row.name)->geometry(), background());
        return image;
    }
    QColor background() { return window().palette().color(QPalette::Window); }
    // The printed lines with ink in their band of `image`: the report's ten rows and underlines.
    int linesWithInk(const QImage& image) {
        const int h = window().printLineHeight();
        const qreal s = image.devicePixelRatio();
        int inked = 0;
        for (int line = 0; line < static_cast<int>(window().printedLines().size()); ++line) {
            bool ink = false;
            for (int y = qRound(line * h * s); y < qRound((line + 1) * h * s) && y < image.height() && !ink;
                 ++y)
                for (int x = 0; x < image.width() && !ink; ++x)
                    ink = image.pixelColor(x, y) != background();
            inked += ink ? 1 : 0;
        }
        return inked;
    }

    static constexpr std::uint64_t seed = 42;
    NamedArrays arrays; // before the program, so its arrays are found
    rt::Program<Rollcard4> program;
    ScriptedDialogs dialogs;
};

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        out.push_back(field);
    return out;
}

// The report a person should see for the table: six empty lines, then per class an empty line, the
// class label and six IDs each followed by a TAB, an empty line and an underline of 100 "_".
std::vector<std::string> expectedReport(const rt::Array2D<rt::Long>& table) {
    std::vector<std::string> out(6);
    for (int i = 1; i <= 5; ++i) {
        std::string row = "Tarv" + std::to_string(courses[i - 1]) + "\t";
        for (int j = 2; j <= 7; ++j)
            row += std::to_string(table(i, j).value()) + "\t";
        out.insert(out.end(), {"", row, "", std::string(100, '_')});
    }
    return out;
}

} // namespace

// Its places, captions and start states are checked against the hand-written table of windows
// (tests/desktop/AsWrittenTest.cpp); here, what the disabled search row does.
TEST_F(Rollcard4Window, StartsWithTheSearchRowDisabledAndDeafAndNothingPrinted) {
    EXPECT_FALSE(window().widget("cmdSearch")->isEnabled());
    EXPECT_FALSE(window().widget("txtSearchID")->isEnabled());
    EXPECT_EQ(window().widget("txtSearchID")->palette().color(QPalette::Disabled, QPalette::Base),
              QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(window().textBox("txtSearchID").text(), "");
    EXPECT_EQ(caption(), "");
    EXPECT_TRUE(window().printedLines().empty());

    // Nothing happens on the disabled search row; the table stays zero.
    click("cmdSearch");
    QTest::keyClicks(window().widget("txtSearchID"), "113");
    EXPECT_EQ(window().textBox("txtSearchID").text(), "");
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(cells(), std::vector<int>(35, 0));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Rollcard4Window, GeneratePrintsTheTwentySixLineReportOfTheTableAndOpensTheSearch) {
    click("cmdGenerateRollcards");
    const auto lines = printed();
    ASSERT_EQ(lines.size(), std::size_t{reportLines});
    EXPECT_EQ(lines, expectedReport(table()));

    std::set<int> ids;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table()(i, 1).value(), courses[i - 1]);
        const std::string& row = lines[static_cast<std::size_t>(3 + 4 * i)];
        EXPECT_EQ(row.back(), '\t');
        const auto parts = fields(row);
        ASSERT_EQ(parts.size(), 7u);
        EXPECT_EQ(parts[0], "Tarv" + std::to_string(courses[i - 1]));
        for (int j = 2; j <= 7; ++j) {
            const int value = table()(i, j).value();
            EXPECT_GE(value, 10000000);
            EXPECT_LE(value, 19999999);
            EXPECT_EQ(parts[static_cast<std::size_t>(j - 1)], std::to_string(value));
            ids.insert(value);
        }
    }
    EXPECT_EQ(ids.size(), 30u) << "this seed gives thirty different IDs; the search tests rely on it";

    auto* box = window().widget("txtSearchID");
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(window().widget("cmdSearch")->isEnabled());
    // The highlight text colour, told apart from the base under a palette of distinct roles.
    const QPalette original = QApplication::palette();
    QApplication::setPalette(expected::distinctPalette(original));
    QCoreApplication::processEvents();
    EXPECT_EQ(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::HighlightedText));
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
    QTest::keyClicks(box, "12345678");
    EXPECT_EQ(window().textBox("txtSearchID").text(), "12345678");
}

TEST_F(Rollcard4Window, ASecondGenerateReplacesTheReportAndLeavesTheSearchTextAndResult) {
    click("cmdGenerateRollcards");
    const auto first = printed();
    const std::string wanted = id(2, 3);
    search(wanted);
    const std::string found = "The ID was found at index (2 , 3). This is the Tarv126 class.";
    EXPECT_EQ(caption(), found);

    click("cmdGenerateRollcards");
    const auto second = printed();
    ASSERT_EQ(second.size(), std::size_t{reportLines});
    EXPECT_EQ(second, expectedReport(table()));
    EXPECT_NE(second, first);
    EXPECT_EQ(caption(), found); // the earlier result stays until the next Search
    EXPECT_EQ(window().textBox("txtSearchID").text(), wanted);

    ASSERT_FALSE(holds(std::stoi(wanted)));
    click("cmdSearch");
    EXPECT_EQ(caption(), "The ID was not found in any class.");
}

TEST_F(Rollcard4Window, SearchReportsTheTableRowAndColumnAndTheClassLabel) {
    click("cmdGenerateRollcards");
    struct Case {
        Cell cell;
        const char* says;
    };
    for (const Case& c : {
             Case{{1, 2}, "The ID was found at index (1 , 2). This is the Tarv113 class."},
             Case{{1, 7}, "The ID was found at index (1 , 7). This is the Tarv113 class."},
             Case{{3, 5}, "The ID was found at index (3 , 5). This is the Tarv148 class."},
             Case{{4, 2}, "The ID was found at index (4 , 2). This is the Tarv237 class."},
             Case{{5, 7}, "The ID was found at index (5 , 7). This is the Tarv254 class."},
         }) {
        search(id(c.cell.row, c.cell.column));
        EXPECT_EQ(caption(), c.says);
    }
    // Course numbers are in the table, in column 1, which is never searched.
    for (const char* course : {"113", "148", "254"}) {
        ASSERT_TRUE(holds(std::stoi(course)));
        search(course);
        EXPECT_EQ(caption(), "The ID was not found in any class.") << course;
    }
    for (const char* absent : {"0", "9999999", "20000000", "-2147483648", "2147483647"}) {
        ASSERT_FALSE(holds(std::stoi(absent)));
        search(absent);
        EXPECT_EQ(caption(), "The ID was not found in any class.") << absent;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Rollcard4Window, ARepeatedIdIsReportedAtTheLowestRowThenTheLowestColumn) {
    constexpr int repeated = 12345678;
    struct Case {
        std::vector<Cell> cells;
        const char* says;
    };
    const Case cases[] = {
        {{{4, 3}, {2, 6}}, "The ID was found at index (2 , 6). This is the Tarv126 class."},
        {{{3, 6}, {3, 3}}, "The ID was found at index (3 , 3). This is the Tarv148 class."},
        {{{5, 2}, {1, 7}}, "The ID was found at index (1 , 7). This is the Tarv113 class."},
        {{{2, 7}, {5, 4}, {2, 2}}, "The ID was found at index (2 , 2). This is the Tarv126 class."},
        // Equal to a course number cell: column 1 is passed over.
        {{{1, 1}, {4, 5}}, "The ID was found at index (4 , 5). This is the Tarv237 class."},
    };
    for (const Case& c : cases) {
        click("cmdGenerateRollcards");
        ASSERT_FALSE(holds(repeated));
        for (const Cell& cell : c.cells)
            table()(cell.row, cell.column) = repeated;
        search(std::to_string(repeated));
        EXPECT_EQ(caption(), c.says);
    }
}

TEST_F(Rollcard4Window, BadSearchTextIsReportedAndTheReportAndTableStay) {
    click("cmdGenerateRollcards");
    search(id(2, 4));
    ASSERT_FALSE(caption().empty());
    const auto report = printed();
    const auto before = cells();

    const expected::BadTexts bads = expected::badSearchText("Long");
    for (const expected::BadText& bad : bads.cases) {
        SCOPED_TRACE(bad.text);
        dialogs.messages.clear();
        dialogs.expectMessage("Run-time error");
        search(bad.text);
        EXPECT_TRUE(dialogs.done());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].first.find(bad.says), std::string::npos) << dialogs.messages[0].first;
        EXPECT_NE(dialogs.messages[0].first.find(bads.range), std::string::npos);
        EXPECT_EQ(printed(), report);
        EXPECT_EQ(cells(), before);
        EXPECT_EQ(caption(), ""); // emptied before the text is converted
        EXPECT_EQ(window().textBox("txtSearchID").text(), bad.text);
        EXPECT_FALSE(window().hasEnded());
    }
    search(id(5, 3));
    EXPECT_EQ(caption(), "The ID was found at index (5 , 3). This is the Tarv254 class.");
}

TEST_F(Rollcard4Window, EachRowIsDrawnBeforeItsReseedSoAGenerateStartsFromThePreviousState) {
    // The same generator beside the window's, stepped as Generate must step it. Worked in double
    // precision: a product rounded to float would floor differently for many of these draws.
    rt::Random expected(seed, stillClock);
    for (int generate = 1; generate <= 2; ++generate) {
        SCOPED_TRACE(generate);
        click("cmdGenerateRollcards");
        for (int i = 1; i <= 5; ++i) {
            for (int j = 2; j <= 7; ++j) {
                const double r = expected.next();
                EXPECT_EQ(table()(i, j).value(), static_cast<int>(std::floor(r * 10000000.0)) + 10000000)
                    << i << "," << j;
            }
            expected.reseed();
        }
    }
}

// Geometry of the report in the window font: it fits between the Generate button and the search row,
// and every row line lines up in TAB columns inside the client width.
TEST_F(Rollcard4Window, TheReportFitsBetweenTheControlsAndItsColumnsFitTheWidth) {
    const int h = window().printLineHeight();
    EXPECT_EQ(QFontInfo(window().font()).family(), "DejaVu Sans");
    EXPECT_GE(h * 15, 105);
    EXPECT_LE(h * 15, 235);
    EXPECT_GE(7 * h, 735 / 15);            // the first row line starts below the Generate button
    EXPECT_LE(reportLines * h, 6120 / 15); // the last underline ends above the search row

    const int stop = static_cast<int>(window().printTabStop());
    const QFontMetrics metrics(window().font());
    EXPECT_LT(metrics.horizontalAdvance("Tarv254"), stop);
    EXPECT_LT(metrics.horizontalAdvance("19999999"), stop); // an ID and its TAB fill one column
    EXPECT_LE(7 * stop, window().width());                  // label and six IDs, each with its TAB
}

// The report as ink on a grab of the window after Generate, away from the controls.
TEST_F(Rollcard4Window, TheReportsInkLiesBetweenTheControlsAndNoRowLineIsCut) {
    click("cmdGenerateRollcards");
    const QImage image = printInk();
    const QColor back = background();
    auto ink = [&](int x, int y) { return image.pixelColor(x, y) != back; };

    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(top, 735 / 15) << "ink above the bottom of the Generate button";
    EXPECT_LT(bottom, 6120 / 15) << "ink below the top of the search row";

    const int h = window().printLineHeight();
    const int stop = static_cast<int>(window().printTabStop());
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const int band = (3 + 4 * i) * h;
        // Each ID starts at its TAB stop, so the six columns line up from row to row.
        for (int k = 1; k <= 6; ++k) {
            int left = -1;
            for (int x = k * stop - 8; x < (k + 1) * stop - 8 && left < 0; ++x)
                for (int y = band; y < band + h; ++y)
                    if (ink(x, y)) {
                        left = x;
                        break;
                    }
            EXPECT_GE(left, k * stop) << "ID " << k;
            EXPECT_LT(left, k * stop + 4) << "ID " << k;
        }
        int right = -1;
        for (int y = band; y < band + h; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (ink(x, y))
                    right = std::max(right, x);
        EXPECT_GT(right, 6 * stop) << "the last ID is drawn";
        EXPECT_LT(right, image.width() - 2) << "the row line reaches the right edge";
    }
}

TEST_F(Rollcard4Window, TheReportSurvivesBeingHiddenMinimisedAndRestored) {
    click("cmdGenerateRollcards");
    const auto lines = printed();
    const QImage before = printInk();
    EXPECT_EQ(linesWithInk(before), 10) << "five rows and five underlines drawn";
    window().showMinimized();
    QApplication::processEvents();
    window().hide();
    QApplication::processEvents();
    window().showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    EXPECT_EQ(printed(), lines);
    const QImage after = printInk();
    EXPECT_EQ(linesWithInk(after), 10) << "five rows and five underlines drawn again";
    EXPECT_EQ(after, before);
}
