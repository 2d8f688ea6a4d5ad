// The array workbench through its real window on the offscreen platform, driven by real clicks.
#include "DialogAnswerer.h"
#include "ExpectedWindows.h"
#include "ListBoxWidget.h"
#include "ListLines.h"
#include "NamedArrays.h"
#include "Program.h"
#include "ScriptedDialogs.h"
#include "Tabulo1Form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// Drives the array workbench by mouse clicks on named controls, then compares three views of the
// result: the program's own arrays, the lines in its list boxes and the caption of the search
// message. A click is delivered synchronously, so its handler has finished when the next check
// runs, and any dialog it will open has to be scripted before the click. The fixture's tests
// script their dialogs, while the two tests at the end let real ones open. Values are random
// unless a test holds the clock first, so those tests work out what to expect from the array.
class Tabulo1Window : public ::testing::Test {
protected:
    Tabulo1Window() : program(tabulo1::form, tabulo1::clicks) {
        arrays.stop();
        // The scripted dialogs are in place before the window is shown, so no click in a test can
        // reach a real modal box and wait there for a person.
        window().setDialogs(&dialogs);
        window().show();
    }

    rt::FormWindow& window() { return program.window(); }
    // This refers to the program's own array, so a later Generate changes what it shows. A test
    // that compares across clicks keeps the strings from text() instead.
    const rt::Array<rt::Integer>& orgArr() { return arrays.get<rt::Array<rt::Integer>>("intOrgArr"); }
    const rt::Array<rt::Integer>& dupArr() { return arrays.get<rt::Array<rt::Integer>>("intDupArr"); }
    void click(std::string_view name) { QTest::mouseClick(window().widget(name), Qt::LeftButton); }
    std::vector<std::string> lines(std::string_view list) { return listLines(window().listBox(list)); }
    // The loop takes its bounds from the array, and the vector counts from 0: with a lower bound
    // of 1, array index 8 becomes entry 7. Values become plain decimal strings so they compare
    // directly with list box lines.
    std::vector<std::string> text(const rt::Array<rt::Integer>& a) {
        std::vector<std::string> out;
        for (rt::Integer i = a.lbound(); i <= a.ubound(); ++i)
            out.push_back(std::to_string(a(i).value()));
        return out;
    }
    std::string caption() { return window().label("lblSearchMsg").caption(); }
    void setSearch(const std::string& s) { window().textBox("txtSearch").setText(s); }
    // Puts known values into the original array through the real Generate path: seed 42 with the
    // clock held at 0x1234 (see seededDraws).
    void holdTheClock() {
        // Replacing the generator also discards its state, so this must come before the first
        // Generate of a test. From then on the nth click gives row n - 1 of seededDraws.
        window().random() = rt::Random(42, [] { return std::uint64_t{0x1234}; });
    }

    NamedArrays arrays; // before the program, so its arrays are found
    rt::Program<Tabulo1> program;
    ScriptedDialogs dialogs;
};

// What three Generates draw from seed 42 with the clock held at 0x1234: worked out apart from the
// program, by the generator's published steps (re-seed, then ten draws of floor(r * 100)).
const std::vector<std::vector<std::string>> seededDraws = {
    {"67", "37", "0", "22", "41", "20", "28", "61", "74", "36"},
    {"81", "8", "87", "67", "83", "82", "78", "90", "32", "64"},
    {"16", "51", "91", "92", "62", "38", "60", "16", "58", "69"},
};

} // namespace

TEST_F(Tabulo1Window, GenerateDrawsTheSeededValuesFromZeroTo99) {
    holdTheClock();
    // The rows only match in this order, because each Generate goes on from the generator state
    // the one before it left behind.
    for (const auto& draws : seededDraws) {
        click("cmdGenerate");
        EXPECT_EQ(text(orgArr()), draws);
        EXPECT_EQ(lines("lstOrgArr"), draws) << "every value listed, in index order";
    }
}

TEST_F(Tabulo1Window, StartsWithOnlyGenerateExitAndTheDuplicateListResponding) {
    // Qt reports no focus widget until the window is active, so the focus check below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    EXPECT_EQ(window().windowTitle(), "Tabulo 1");
    EXPECT_EQ(window().size(), QSize(371, 349));
    for (const char* name : {"cmdDuplicate", "cmdSearch", "txtSearch", "lstOrgArr"})
        EXPECT_FALSE(window().widget(name)->isEnabled()) << name;
    for (const char* name : {"cmdGenerate", "cmdExit", "lstDupArr"})
        EXPECT_TRUE(window().widget(name)->isEnabled()) << name;
    EXPECT_EQ(QApplication::focusWidget(), window().widget("lstDupArr"));
    // The menu colour is the palette's window colour.
    EXPECT_EQ(window().widget("txtSearch")->palette().color(QPalette::Disabled, QPalette::Base),
              QApplication::palette().color(QPalette::Window));

    // A click on a disabled button does nothing; typing into the disabled search box does nothing.
    click("cmdSearch");
    // The keys are sent straight to the box whatever has the focus, so it is the disabled state
    // alone that keeps the text empty.
    QTest::keyClicks(window().widget("txtSearch"), "5");
    EXPECT_EQ(window().textBox("txtSearch").text(), "");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Tabulo1Window, GenerateFillsTenValuesListsThemAndEnablesTheRest) {
    click("cmdGenerate");
    const auto values = text(orgArr());
    ASSERT_EQ(values.size(), 10u);
    for (const auto& v : values) {
        EXPECT_GE(std::stoi(v), 0);
        EXPECT_LE(std::stoi(v), 99);
    }
    EXPECT_EQ(lines("lstOrgArr"), values);
    EXPECT_TRUE(lines("lstDupArr").empty());
    for (const char* name : {"cmdDuplicate", "cmdSearch", "txtSearch"})
        EXPECT_TRUE(window().widget(name)->isEnabled()) << name;
    // The original list stays disabled even once it is filled: it shows values but takes no
    // clicks.
    EXPECT_FALSE(window().widget("lstOrgArr")->isEnabled());
    // The window colour (of text areas) is the palette's base colour.
    EXPECT_EQ(window().widget("txtSearch")->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));

    // The search box now takes typing.
    QTest::keyClicks(window().widget("txtSearch"), "17");
    EXPECT_EQ(window().textBox("txtSearch").text(), "17");
}

TEST_F(Tabulo1Window, GenerateReseedsSoEachClickDrawsAFreshArray) {
    // The clock is not held here. A set drops equal arrays, so a size of 5 means that no two of
    // the five clicks drew the same ten values in the same order.
    std::set<std::vector<std::string>> seen;
    for (int n = 0; n < 5; ++n) {
        click("cmdGenerate");
        seen.insert(text(orgArr()));
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Tabulo1Window, DuplicateCopiesAndASecondGenerateEmptiesOnlyTheList) {
    click("cmdGenerate");
    click("cmdDuplicate");
    const auto first = text(orgArr());
    EXPECT_EQ(text(dupArr()), first);
    EXPECT_EQ(lines("lstDupArr"), first);

    // Draws run from 0 to 99, so -1 is sure to be missing. It leaves a known message and search
    // text, which the next Generate must not touch.
    setSearch("-1");
    click("cmdSearch");
    EXPECT_EQ(caption(), "The value was not found in the array.");

    click("cmdGenerate");
    EXPECT_TRUE(lines("lstDupArr").empty());
    EXPECT_EQ(text(dupArr()), first); // the copy itself stays
    EXPECT_EQ(caption(), "The value was not found in the array.");
    EXPECT_EQ(window().textBox("txtSearch").text(), "-1");
}

TEST_F(Tabulo1Window, SearchReportsTheFirstOfEqualValuesAndOutOfRangeValuesAsNotFound) {
    click("cmdGenerate");
    const auto values = text(orgArr());
    for (int i = 0; i < 10; ++i) {
        setSearch(values[static_cast<std::size_t>(i)]);
        click("cmdSearch");
        // The ten values may repeat, so the expected place is the first match, not i. With 16 at
        // indices 1 and 8, the round for i = 7 still expects index 1; the + 1 turns the vector's
        // offset into the array's index.
        const auto first =
            std::find(values.begin(), values.end(), values[static_cast<std::size_t>(i)]) - values.begin();
        EXPECT_EQ(caption(), "The value was found in the array at index " + std::to_string(first + 1) + ".");
    }
    // 100 and -1 lie just outside the drawn range, and 32767 and -32768 are the ends of a 16-bit
    // Integer: all four convert without an error and are simply not found.
    for (const char* absent : {"100", "-1", "32767", "-32768"}) {
        setSearch(absent);
        click("cmdSearch");
        EXPECT_EQ(caption(), "The value was not found in the array.") << absent;
    }
}

TEST_F(Tabulo1Window, SearchFindsTheLowestIndexOfARepeatedValue) {
    holdTheClock();
    // Three clicks are needed to reach the third row, the one among the seeded rows that holds a
    // value twice.
    for (std::size_t n = 0; n < seededDraws.size(); ++n)
        click("cmdGenerate");
    ASSERT_EQ(text(orgArr()), seededDraws[2]); // 16 at indices 1 and 8
    setSearch("16");
    click("cmdSearch");
    EXPECT_EQ(caption(), "The value was found in the array at index 1.");
    // 69 is the last of the ten values, so finding it shows that the scan includes the upper
    // bound.
    setSearch("69");
    click("cmdSearch");
    EXPECT_EQ(caption(), "The value was found in the array at index 10.");
}

TEST_F(Tabulo1Window, SearchAlwaysScansTheOriginalArray) {
    holdTheClock();
    click("cmdGenerate");
    click("cmdDuplicate");
    ASSERT_EQ(text(dupArr()), seededDraws[0]);
    // This makes the arrays differ: the copy keeps the first seeded row while the original now
    // holds the second. Searching the wrong array would find 37 and miss 8.
    click("cmdGenerate");
    setSearch("37"); // in the copy at index 2, not in the new original array
    click("cmdSearch");
    EXPECT_EQ(caption(), "The value was not found in the array.");
    setSearch("8"); // in the new original array only
    click("cmdSearch");
    EXPECT_EQ(caption(), "The value was found in the array at index 2.");
}

TEST_F(Tabulo1Window, EmptySearchInsistsThroughTheDialogsUntilAValueIsGiven) {
    click("cmdGenerate");
    const auto values = text(orgArr());
    // The search box is still empty after Generate, so Search starts a round of one message and
    // one input box. An empty answer starts another round, and the third answer ends it, which
    // makes three messages in all.
    dialogs.expectMessage("Missing Data");
    dialogs.expectInput("Required Value", ""); // cancelled or confirmed empty
    dialogs.expectMessage("Missing Data");
    dialogs.expectInput("Required Value", "");
    dialogs.expectMessage("Missing Data");
    dialogs.expectInput("Required Value", values[3]);
    click("cmdSearch");
    EXPECT_TRUE(dialogs.done());
    ASSERT_EQ(dialogs.messages.size(), 3u);
    for (const auto& [text, title] : dialogs.messages)
        EXPECT_EQ(text, "Must enter a value to search");
    for (const auto& [prompt, title] : dialogs.prompts)
        EXPECT_EQ(prompt, "Enter a Search value");
    EXPECT_EQ(window().textBox("txtSearch").text(), values[3]); // stays visible in the box
    // values[3] may also occur earlier in the array, so the index is looked up and not taken to be
    // 4.
    const auto first = std::find(values.begin(), values.end(), values[3]) - values.begin();
    EXPECT_EQ(caption(), "The value was found in the array at index " + std::to_string(first + 1) + ".");
}

TEST_F(Tabulo1Window, BlanksAreNotEmptySoNoDialogOpensAndTheBadTextIsReported) {
    click("cmdGenerate");
    click("cmdDuplicate");
    // Whether or not 5 is in the array, this search leaves a caption that is not empty, so the
    // loop can tell a kept caption from a cleared one.
    setSearch("5");
    click("cmdSearch");
    const std::string before = caption();
    const auto org = lines("lstOrgArr");
    const auto dup = lines("lstDupArr");

    const expected::BadTexts bads = expected::badSearchText("Integer");
    for (const expected::BadText& bad : bads.cases) {
        SCOPED_TRACE(bad.text);
        // Messages pile up from case to case; clearing them makes the count of one below apply to
        // this bad text alone.
        dialogs.messages.clear();
        dialogs.expectMessage("Run-time error");
        setSearch(bad.text);
        click("cmdSearch");
        EXPECT_TRUE(dialogs.done());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].first.find(bad.says), std::string::npos) << dialogs.messages[0].first;
        EXPECT_NE(dialogs.messages[0].first.find(bads.range), std::string::npos);
        // Nothing on screen is lost, and the program goes on.
        EXPECT_EQ(caption(), before);
        EXPECT_EQ(lines("lstOrgArr"), org);
        EXPECT_EQ(lines("lstDupArr"), dup);
        EXPECT_EQ(window().textBox("txtSearch").text(), bad.text);
        EXPECT_FALSE(window().hasEnded());
    }
}

// The real dialogs, answered through their own widgets.
TEST(Tabulo1RealDialogs, CancelThenTypeAValueThroughTheRealInputBox) {
    NamedArrays arrays;
    // No scripted dialogs are set on this window, so Search opens the real message and input
    // boxes.
    rt::Program<Tabulo1> program(tabulo1::form, tabulo1::clicks);
    arrays.stop();
    rt::FormWindow& window = program.window();
    window.show();
    QTest::mouseClick(window.widget("cmdGenerate"), Qt::LeftButton);
    // This is the value at the last index, but an equal one may come earlier, so the caption is
    // checked only up to the words before the index.
    const std::string wanted = std::to_string(arrays.get<rt::Array<rt::Integer>>("intOrgArr")(10).value());

    // The answers are lined up before the click because the dialogs are modal: the click on Search
    // returns only after the last of them has closed.
    DialogAnswerer answerer;
    answerer.then("Missing Data", DialogAnswerer::pressOk());
    // Escape gives no value, which counts the same as an empty answer, so the missing data message
    // must come a second time.
    answerer.then("Required Value", DialogAnswerer::pressEscape());
    answerer.then("Missing Data", DialogAnswerer::pressOk());
    answerer.then("Required Value", DialogAnswerer::typeAndAccept(QString::fromStdString(wanted)));
    QTest::mouseClick(window.widget("cmdSearch"), Qt::LeftButton);

    EXPECT_TRUE(answerer.done());
    EXPECT_TRUE(answerer.unexpected.isEmpty()) << answerer.unexpected.join(", ").toStdString();
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.widget("txtSearch"))->text().toStdString(), wanted);
    EXPECT_TRUE(qobject_cast<QLabel*>(window.widget("lblSearchMsg"))
                    ->text()
                    .startsWith("The value was found in the array at index "));
}

TEST(Tabulo1RealDialogs, BadTextIsReportedInARealMessageBox) {
    rt::Program<Tabulo1> program(tabulo1::form, tabulo1::clicks);
    rt::FormWindow& window = program.window();
    window.show();
    QTest::mouseClick(window.widget("cmdGenerate"), Qt::LeftButton);
    // Text that looks like markup must appear in the message as typed, with its tags neither
    // dropped nor escaped.
    window.textBox("txtSearch").setText("<b>12</b>");
    QString shown;
    DialogAnswerer answerer;
    answerer.then("Run-time error", [&](QWidget* dialog) {
        // The text is copied before OK is pressed, while the dialog and its label still exist. The
        // label is found by the object name that Qt gives the text of a message box.
        shown = dialog->findChild<QLabel*>("qt_msgbox_label")->text();
        DialogAnswerer::pressOk()(dialog);
    });
    QTest::mouseClick(window.widget("cmdSearch"), Qt::LeftButton);
    EXPECT_TRUE(answerer.done());
    // The two escapes are Unicode's first strong isolate and pop directional isolate, which keep
    // the direction of the quoted text from affecting the words around it. They are part of the
    // message, so the comparison has to include them.
    EXPECT_TRUE(shown.contains("\"\u2068<b>12</b>\u2069\" is not a whole number")) << shown.toStdString();
}
