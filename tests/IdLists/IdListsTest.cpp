// The three ID list viewers through their real windows on the offscreen platform: the lines of a
// Display click, appending on further clicks, the start state of each window, the two-column TAB
// layout, and ModifyIds on arrays of any bounds, including a product that overflows.
#include "ListBoxWidget.h"
#include "ListLines.h"
#include "Program.h"
#include "Rollcard1Form.h"
#include "Rollcard2Form.h"
#include "Rollcard3Form.h"
#include "RuntimeError.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A viewer's window with its logic, the dialogs scripted, shown as a person would see it.
template <class Logic> class Viewer {
public:
    Viewer(const rt::FormLayout& layout, std::span<const rt::Click<Logic>> clicks) : program(layout, clicks) {
        window().setDialogs(&dialogs);
        window().show();
    }
    rt::FormWindow& window() { return program.window(); }
    void click(std::string_view name) { QTest::mouseClick(window().widget(name), Qt::LeftButton); }
    Lines lines() { return listLines(window().listBox("lstIDs")); }

    rt::Program<Logic> program;
    ScriptedDialogs dialogs;
};

Lines twice(const Lines& block) {
    Lines out = block;
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

// One click lists exactly `block`; a second appends it again under the first, and no dialog opens.
template <class Logic>
void expectEachClickAppends(const rt::FormLayout& layout, std::span<const rt::Click<Logic>> clicks,
                            const Lines& block) {
    Viewer<Logic> viewer(layout, clicks);
    viewer.click("cmdDisplay");
    EXPECT_EQ(viewer.lines(), block);
    viewer.click("cmdDisplay");
    EXPECT_EQ(viewer.lines(), twice(block));
    EXPECT_TRUE(viewer.dialogs.messages.empty());
    EXPECT_FALSE(viewer.window().hasEnded());
}

const std::string rule15(15, '=');
const std::string rule25(25, '=');

} // namespace

TEST(Rollcard1, DisplayListsTableBUnderItsHeadingAndEachClickAppends) {
    expectEachClickAppends<Rollcard1>(rollcard1::form, rollcard1::clicks,
                                      {"ID List for this class", rule15, "1239080", "5023360", "8544525",
                                       "6395843", "1588897", "3692159", "7826614", "9652183", "7946162",
                                       "9632580"});
}

TEST(Rollcard2, DisplayNumbersTableAFromOneToTenAndEachClickAppends) {
    expectEachClickAppends<Rollcard2>(rollcard2::form, rollcard2::clicks,
                                      {"Student #\tID", rule25, "1\t\t1588897", "2\t\t8578266",
                                       "3\t\t3692159", "4\t\t5023360", "5\t\t6395843", "6\t\t1444525",
                                       "7\t\t9652183", "8\t\t7946162", "9\t\t9632580", "10\t\t5236692"});
}

// The array is rebuilt for every click, so each block starts from table A unchanged.
TEST(Rollcard3, DisplayListsTableABeforeAndAfterModifyIdsAndEachClickAppends) {
    expectEachClickAppends<Rollcard3>(rollcard3::form, rollcard3::clicks,
                                      {"Rollcard before modifications",
                                       rule15,
                                       "1588897",
                                       "8578266",
                                       "3692159",
                                       "5023360",
                                       "6395843",
                                       "1444525",
                                       "9652183",
                                       "7946162",
                                       "9632580",
                                       "5236692",
                                       "",
                                       "Rollcard After modifications",
                                       rule15,
                                       "158889700",
                                       "857826600",
                                       "369215900",
                                       "502336000",
                                       "639584300",
                                       "144452500",
                                       "965218300",
                                       "794616200",
                                       "963258000",
                                       "523669200"});
}

// The start states of the three windows are checked against the hand-written table of windows,
// with the other programs' (tests/desktop/AsWrittenTest.cpp).

TEST(Rollcard2, TabGapsLineTheIdsUpUnderTheHeadingWithinTheList) {
    Viewer<Rollcard2> viewer(rollcard2::form, rollcard2::clicks);
    viewer.click("cmdDisplay");
    auto* list = qobject_cast<rt::ListBoxWidget*>(viewer.window().widget("lstIDs"));
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents(); // lets the scroll bar that the lines call for take its room
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());

    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(list->tabStopDistance());
    struct Measured {
        qreal column; // where the text after the last TAB starts
        qreal width;
    };
    const auto measure = [&](const QString& line) {
        QTextLayout layout(line, list->font());
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine text = layout.createLine();
        layout.endLayout();
        return Measured{text.cursorToX(line.lastIndexOf('\t') + 1), text.naturalTextWidth()};
    };

    const Lines lines = viewer.lines();
    const Measured heading = measure(QString::fromStdString(lines[0]));
    for (std::size_t row = 2; row < lines.size(); ++row) {
        SCOPED_TRACE(lines[row]);
        const Measured id = measure(QString::fromStdString(lines[row]));
        EXPECT_EQ(id.column, heading.column);
        EXPECT_LT(id.width, list->viewport()->width() - 4); // inside the text margins
    }
    EXPECT_GT(heading.column, measure("Student #").width); // a real gap after the heading's first word
}

// ---- ModifyIds ----------------------------------------------------------------------------------

namespace {

struct ModifyCase {
    const char* what;
    int lower;
    std::vector<std::int32_t> before;
    std::vector<std::int32_t> after;
    bool overflows;
};

rt::Array<rt::Long> arrayOf(int lower, const std::vector<std::int32_t>& values) {
    rt::Array<rt::Long> ids(lower, lower + static_cast<int>(values.size()) - 1);
    for (std::size_t k = 0; k < values.size(); ++k)
        ids(lower + static_cast<int>(k)) = values[k];
    return ids;
}

std::vector<std::int32_t> valuesOf(const rt::Array<rt::Long>& ids) {
    std::vector<std::int32_t> out;
    for (rt::Integer i = ids.lbound(); i <= ids.ubound(); ++i)
        out.push_back(ids(i).value());
    return out;
}

} // namespace

TEST(Rollcard3, ModifyIdsMultipliesInPlaceAndStopsBeforeStoringAProductThatOverflows) {
    const ModifyCase cases[] = {
        {"the middle of 3 to 7 overflows", 3, {1, -2, 30000000, 4, 5}, {100, -200, 30000000, 4, 5}, true},
        {"the largest products that fit", -1, {21474836, -21474836}, {2147483600, -2147483600}, false},
        {"the first of 0 to 1 overflows downwards", 0, {-21474837, 7}, {-21474837, 7}, true},
        {"a single element at the lowest index", -32768, {9652183}, {965218300}, false},
    };
    for (const ModifyCase& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Array<rt::Long> ids = arrayOf(c.lower, c.before);
        if (c.overflows) {
            try {
                Rollcard3::ModifyIds(ids);
                ADD_FAILURE() << "no error raised";
            } catch (const rt::RuntimeError& error) {
                EXPECT_EQ(error.kind(), rt::ErrorKind::Overflow);
            }
        } else {
            Rollcard3::ModifyIds(ids);
        }
        EXPECT_EQ(valuesOf(ids), c.after);
        EXPECT_EQ(ids.lbound(), rt::Integer(c.lower));
    }
}

// A click whose command overflows inside ModifyIds: the dispatcher reports it, what the list shows
// stays, and the program takes the next click.
TEST(Rollcard3, AnOverflowInModifyIdsDuringAClickIsReportedAndTheProgramGoesOn) {
    rt::FormWindow window(rollcard3::form);
    Rollcard3 logic(window);
    ScriptedDialogs dialogs;
    window.setDialogs(&dialogs);
    window.show();

    rt::Array<rt::Long> fixture = arrayOf(3, {1, -2, 30000000, 4, 5});
    window.onClick("cmdDisplay", [&] {
        logic.cmdDisplay_Click();
        Rollcard3::ModifyIds(fixture);
    });

    dialogs.expectMessage("Run-time error");
    QTest::mouseClick(window.widget("cmdDisplay"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.done());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].first.find("Overflow"), std::string::npos) << dialogs.messages[0].first;
    EXPECT_NE(dialogs.messages[0].first.find("30000000 \u00d7 100"), std::string::npos)
        << dialogs.messages[0].first;
    EXPECT_EQ(valuesOf(fixture), (std::vector<std::int32_t>{100, -200, 30000000, 4, 5}));
    EXPECT_EQ(window.listBox("lstIDs").count(), 25);
    EXPECT_EQ(window.listBox("lstIDs").item(24), "523669200");
    EXPECT_FALSE(window.hasEnded());

    // The next click runs in full again and the error is reported again.
    dialogs.expectMessage("Run-time error");
    QTest::mouseClick(window.widget("cmdDisplay"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(window.listBox("lstIDs").count(), 50);
    EXPECT_EQ(window.listBox("lstIDs").item(25), "Rollcard before modifications");
    EXPECT_EQ(valuesOf(fixture), (std::vector<std::int32_t>{10000, -20000, 30000000, 4, 5}));
}
