// The list box and the text box as a screen reader reads them, outside any window.
#include "DesktopFixture.h"
#include "ListBoxWidget.h"
#include "TextBoxWidget.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

using namespace desktop;

// Drives a list box and a text box directly and compares their state with what their accessible
// interfaces report. The list tests add lines, move the current line by key or mouse, and read the
// lines back as child interfaces, including their text, character positions and removal. The text
// box test reads the content, attribute runs and selection back through the text interface. Tests
// that need keyboard focus or screen positions show the widget first and wait for the window
// system; the others work on a widget that is not shown.
TEST(ListBoxAccessibility, TheCurrentLineIsSelectedAndFocusedAndClearedLinesAreGone) {
    rt::ListBoxWidget list;
    list.setAccessibleName("Values");
    for (const char* line : {"10", "20", "30"})
        list.addLine(line);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    ASSERT_EQ(iface->childCount(), 3);
    // The list has focus but no current line yet, so there is no child to name as focused.
    EXPECT_EQ(iface->focusChild(), nullptr);

    // From no current line, the first Down goes to row 0 and the second to row 1, the line "20".
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    QAccessibleInterface* second = iface->child(1);
    EXPECT_TRUE(second->state().selected);
    EXPECT_TRUE(second->state().focused);
    EXPECT_FALSE(iface->child(0)->state().selected);
    EXPECT_EQ(iface->focusChild(), second);
    EXPECT_EQ(text(iface, QAccessible::Value), "20");
    // Both rect() and childAt() use screen coordinates, so the centre of a line has to lead back
    // to that line.
    EXPECT_EQ(iface->childAt(second->rect().center().x(), second->rect().center().y()), second);

    // Taken while the line exists. After clear() the pointer may no longer be used, but the id can
    // still be looked up.
    const QAccessible::Id id = QAccessible::uniqueId(second);
    list.clear();
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "a cleared line is not read out again";
    list.addLine("40");
    // Row 0 held "10" before, so this also shows that the new line's text is read, not a
    // remembered one.
    EXPECT_EQ(text(iface->child(0)), "40");
}

// A click on a line makes it the current line, as the arrow keys do, and a screen reader is told.
TEST(ListBoxAccessibility, AClickOnALineMakesItCurrent) {
    rt::ListBoxWidget list;
    list.resize(120, 200);
    for (const char* line : {"10", "20", "30"})
        list.addLine(line);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.currentRow(), -1);
    // Sent to the viewport, since that is the widget under the lines and the one whose coordinates
    // the row rectangles are in.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowRect(2).center());
    EXPECT_EQ(list.currentRow(), 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowRect(0).center());
    EXPECT_EQ(list.currentRow(), 0);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    EXPECT_TRUE(iface->child(0)->state().selected);
    EXPECT_FALSE(iface->child(2)->state().selected);
}

// Reviewed line by line, a line's text names its list first, so lists side by side can be told
// apart; its name stays the line, and the list's name is drawn nowhere, so it stands just left of it.
TEST(ListBoxAccessibility, ALineReadAsTextNamesItsList) {
    rt::ListBoxWidget list;
    list.setAccessibleName("Original array values");
    list.resize(120, 200);
    // Three cases: a plain line, an empty one, and one with two TABs in a row.
    for (const char* line : {"72", "", "1\t\t9632580"})
        list.addLine(line);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    QAccessibleInterface* line = iface->child(0);
    EXPECT_EQ(text(line), "72");
    QAccessibleTextInterface* reading = line->textInterface();
    ASSERT_NE(reading, nullptr);
    const QString said = "Original array values: 72";
    ASSERT_EQ(reading->characterCount(), said.size());
    EXPECT_EQ(reading->text(0, reading->characterCount()), said);
    int start = -1, end = -1;
    // Offset 3 lies inside the list's name, yet the run has to cover name and line together, from
    // 0 to 25.
    reading->attributes(3, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, said.size());
    const QRect row = line->rect();
    // The text is 25 characters long, so the drawn "7" is at offset 23 and the "2" at 24.
    const QRect seven = reading->characterRect(said.size() - 2);
    const QRect two = reading->characterRect(said.size() - 1);
    EXPECT_TRUE(row.contains(seven)) << "the drawn characters are where they are painted";
    EXPECT_LT(seven.left(), two.left());
    // The name's characters are not painted, but they still need positions: left of the line and
    // on the same row, so a reader that sorts by place puts the name first.
    EXPECT_LT(reading->characterRect(0).left(), seven.left());
    EXPECT_EQ(reading->characterRect(0).top(), row.top());
    EXPECT_EQ(iface->child(1)->textInterface()->characterCount(), 0) << "an empty line shows no text";
    // A TAB is a gap to the next stop, as painted.
    QAccessibleTextInterface* tabbed = iface->child(2)->textInterface();
    // "9632580" has 7 characters, so this is the offset of its "9"; three before it, past the two
    // TABs, is the "1". The gap must be at least one tab stop, less a pixel for rounding.
    const int digits = tabbed->characterCount() - 7;
    EXPECT_GE(tabbed->characterRect(digits).left() - tabbed->characterRect(digits - 3).left(),
              static_cast<int>(list.tabStopDistance()) - 1);
}

TEST(ListBoxAccessibility, AQuarterMillionLinesAreServedOnDemand) {
    rt::ListBoxWidget list;
    // Line i holds the number i, so a child's text shows whether the right row was served, at both
    // ends of the list.
    for (int i = 0; i < 250000; ++i)
        list.addLine(std::to_string(i));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    ASSERT_EQ(iface->childCount(), 250000);
    EXPECT_EQ(text(iface->child(249999)), "249999");
    EXPECT_EQ(text(iface->child(0)), "0");
    // One past the last row, 249999, gives null and not an interface for a line that does not
    // exist.
    EXPECT_EQ(iface->child(250000), nullptr);
    EXPECT_TRUE(iface->child(249999)->state().offscreen);
}

// A reader that builds the text from attribute runs gets it all: one run spans the whole text.
TEST(TextBoxAccessibility, TheWholeTextIsReadBackAndItsSelection) {
    for (const QString& typed : {QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("abc")}) {
        SCOPED_TRACE(typed.toStdString());
        rt::TextBoxWidget edit(typed);
        edit.setAccessibleName("Search value");
        // Selects the full text, so one selection is expected and its bounds must give back what
        // was typed.
        edit.selectAll();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        ASSERT_EQ(iface->role(), QAccessible::EditableText);
        // This local name hides the text helper that the list tests call, so the value below is
        // read through the interface itself.
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(iface->editableTextInterface(), nullptr);
        EXPECT_EQ(iface->text(QAccessible::Value), typed);
        EXPECT_EQ(text->characterCount(), typed.size());
        EXPECT_EQ(text->text(0, text->characterCount()), typed);
        int start = -1, end = -1;
        // Asked at each offset, because a reader may start anywhere: for "abc", offsets 0, 1 and 2
        // must all report the run 0 to 3.
        for (int offset = 0; offset < typed.size(); ++offset) {
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, typed.size());
        }
        // Stops the test if there is no selection, since the next lines read selection 0.
        ASSERT_EQ(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        EXPECT_EQ(text->text(start, end), typed) << "what is said to be selected";
        EXPECT_TRUE(iface->state().editable);
    }
}

} // namespace
