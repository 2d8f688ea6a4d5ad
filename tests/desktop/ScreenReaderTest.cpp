// What a screen reader reads of every window: names, roles and states, list lines, the printed
// report as a table, and the notification of what a command did.
#include "DesktopFixture.h"
#include "ListBoxWidget.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace desktop;

// Compares the accessibility tree that Qt exposes for a form window with the form's layout rows
// and the window's own contents. The first test reads the tree without clicking anything; the
// second clicks first and then checks it against what the window holds by then. Both walk the
// layout's control rows and query the interface of each row's widget, so the layout decides what
// is checked. After its controls, the second test also checks the window's last two children, the
// printed table and the notification.
class DesktopScreenReader : public Desktop {};

// A kind without a case falls out of the switch to NoRole, which a control reporting a real role
// then fails to match.
QAccessible::Role roleOf(rt::Kind kind) {
    switch (kind) {
    case rt::Kind::Button:
        return QAccessible::Button;
    case rt::Kind::ListBox:
        return QAccessible::List;
    case rt::Kind::TextBox:
        return QAccessible::EditableText;
    case rt::Kind::Label:
        return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
}

TEST_P(DesktopScreenReader, EveryControlHasAPlainNameTheRightRoleAndItsState) {
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(&window());
    ASSERT_NE(windowIface, nullptr);
    EXPECT_EQ(windowIface->role(), QAccessible::Window);
    EXPECT_EQ(text(windowIface).toStdString(), form().caption);

    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget(row));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), roleOf(row.kind));
        EXPECT_EQ(iface->parent(), windowIface);
        // The link is checked in both directions, since a reader may walk up or down the tree;
        // indexOfChild gives -1 for an interface that is not a child.
        EXPECT_GE(windowIface->indexOfChild(iface), 0);
        const std::string name = text(iface).toStdString();
        if (row.kind == rt::Kind::Button || row.kind == rt::Kind::Label) {
            EXPECT_EQ(name, row.caption) << "a caption is what a screen reader reads";
        } else {
            EXPECT_FALSE(row.accessibleName.empty()) << "a list or text box needs a name of its own";
            EXPECT_EQ(name, row.accessibleName);
        }
        const QAccessible::State state = iface->state();
        // The state flags are one-bit integer fields, so the cast makes them comparable with a
        // bool.
        EXPECT_EQ(bool(state.disabled), !row.enabledAtStart);
        if (row.kind != rt::Kind::Label && row.enabledAtStart) {
            EXPECT_TRUE(state.focusable);
        }
        // Checked for every row, so it fails both when the first control of the chain lacks focus
        // and when another control claims it.
        EXPECT_EQ(bool(state.focused), widget(row) == focusChain().front());
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The object attributes a reader takes a list's size and a line's place from, by name.
QHash<QString, QString> customAttributes(QAccessibleInterface* iface) {
    // Without an attributes interface the empty hash makes later lookups yield empty strings, so
    // the comparison with a number fails instead of dereferencing null.
    QAccessibleAttributesInterface* attributes = iface->attributesInterface();
    if (!attributes)
        return {};
    return attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
}
#endif

TEST_P(DesktopScreenReader, ListLinesLabelTextsAndStatesAreReadableAfterEveryClick) {
    // All clicks come before any reading, so the loop compares the tree with the state the last
    // command left.
    clickFill();
    clickEveryCommand();

    int lines = 0;
    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // The live widget is the reference here, not the row's enabledAtStart, because a command
        // may have changed it.
        EXPECT_EQ(bool(iface->state().disabled), !w->isEnabled());
        if (row.kind == rt::Kind::Label) {
            EXPECT_EQ(text(iface).toStdString(), window().label(row.name).caption());
        }
        if (row.kind == rt::Kind::TextBox) {
            EXPECT_EQ(text(iface, QAccessible::Value).toStdString(), window().textBox(row.name).text());
        }
        if (row.kind != rt::Kind::ListBox)
            continue;
        rt::ListBox& list = window().listBox(row.name);
        // Stops the test on a mismatch, because the loop below pairs child i with list line i.
        ASSERT_EQ(iface->childCount(), list.count());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Lines scrolled out of view count too, as readers that count only the lines shown are told.
        EXPECT_EQ(customAttributes(iface).value(QStringLiteral("setsize")), QString::number(list.count()));
#endif
        for (int i = 0; i < list.count(); ++i) {
            QAccessibleInterface* line = iface->child(i);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->role(), QAccessible::ListItem);
            EXPECT_EQ(text(line).toStdString(), list.item(i));
            EXPECT_EQ(line->parent(), iface);
            EXPECT_EQ(iface->indexOfChild(line), i);
            EXPECT_EQ(bool(line->state().disabled), !w->isEnabled());
            EXPECT_FALSE(line->state().selected);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            const QHash<QString, QString> place = customAttributes(line);
            // Positions count from one while children count from zero: in a list of 10, child 0 is
            // "1" and child 9 is "10".
            EXPECT_EQ(place.value(QStringLiteral("posinset")), QString::number(i + 1));
            EXPECT_EQ(place.value(QStringLiteral("setsize")), QString::number(list.count()));
#endif
        }
        lines += list.count();
    }
    // What is printed on the window is read as the window's last child, a table: a row for each line
    // that says something (no empty lines, no rules of underscores), a cell for each TAB-separated field.
    QAccessibleInterface* windowIface = QAccessible::queryAccessibleInterface(&window());
    QAccessibleInterface* printed = windowIface->child(windowIface->childCount() - 1);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->role(), QAccessible::Table);
    EXPECT_EQ(text(printed), "Printed report");
    EXPECT_EQ(printed->parent(), windowIface);
    EXPECT_EQ(windowIface->indexOfChild(printed), windowIface->childCount() - 1);
    QAccessibleTableInterface* table = printed->tableInterface();
    ASSERT_NE(table, nullptr);
    std::vector<QStringList> rows;
    // "____" has 4 underscores in 4 characters and is dropped, while "a_b" has 1 in 3 and stays.
    // Adjacent TABs make no empty cell: "7\t\t3" gives two fields.
    for (const QString& line : window().printedLines())
        if (!line.trimmed().isEmpty() && line.count(QLatin1Char('_')) != line.size())
            rows.push_back(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
    ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        SCOPED_TRACE("printed row " + std::to_string(r));
        // The table has a single column count, so every kept line must split into that many
        // fields; stopping here also keeps rows[r][c] in range.
        ASSERT_EQ(table->columnCount(), rows[r].size());
        // Reset for each row; starting at -1 lets a first cell at x 0 pass.
        int left = -1;
        for (int c = 0; c < table->columnCount(); ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(text(cell), rows[r][c]);
            EXPECT_EQ(cell->parent(), printed);
            // Children run row by row: with 3 columns, the cell at row 2, column 1 is child 7.
            EXPECT_EQ(printed->indexOfChild(cell), r * table->columnCount() + c);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), r);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c);
            // Where the field is drawn: left to right on its line, inside the window.
            const QRect rect = cell->rect();
            EXPECT_GT(rect.left(), left);
            left = rect.left();
            EXPECT_TRUE(windowIface->rect().contains(rect)) << "cell " << c;
            EXPECT_EQ(rect.top(), table->cellAt(r, 0)->rect().top());
        }
    }
    // Before the table, the window's notification of what a command did.
    QAccessibleInterface* announcer = windowIface->child(windowIface->childCount() - 2);
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->role(), QAccessible::Notification);
    EXPECT_EQ(windowIface->indexOfChild(announcer), windowIface->childCount() - 2);
    // With nothing printed the table loop checks no cells, so the lists together must hold at
    // least one line.
    if (window().printedLines().empty()) {
        EXPECT_GT(lines, 0) << "the filling click shows its outcome in a list";
    }
}

// The TEST_P bodies run only through this instantiation, and caseName supplies the ending of each
// test's name.
INSTANTIATE_TEST_SUITE_P(Programs, DesktopScreenReader, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
