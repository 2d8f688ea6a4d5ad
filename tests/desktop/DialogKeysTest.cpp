// The run time's real dialogs, as every program shows them, taken by the keyboard.
#include "DesktopFixture.h"
#include "DialogAnswerer.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace desktop;

// The run time's real dialogs, as every program shows them: Enter takes the focused default, Escape
// dismisses; typing goes straight into the input box.
TEST(DesktopDialogs, MessageAndInputBoxesTakeEnterAndEscape) {
    QWidget parent;
    parent.show();
    const auto key = [](Qt::Key k, QString typed = {}) {
        return [k, typed](QWidget* dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            // A screen reader announces the dialog by its title, and the input by its prompt.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
            EXPECT_EQ(iface->text(QAccessible::Name), dialog->windowTitle());
            EXPECT_EQ(iface->role(),
                      qobject_cast<QLineEdit*>(focused) ? QAccessible::Dialog : QAccessible::AlertMessage);
            if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
                EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name),
                          "Enter a Search value");
                QTest::keyClicks(edit, typed);
            } else {
                EXPECT_EQ(qobject_cast<QPushButton*>(focused)->text().remove('&'), "OK");
            }
            QTest::keyClick(focused, k);
        };
    };
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        rt::FormWindow window(rt::FormLayout{.name = "frmDialogs",
                                             .caption = "Dialogs",
                                             .background = rt::Colour::standard(),
                                             .clientWidth = 1500,
                                             .clientHeight = 1500,
                                             .controls = {}});
        window.show();
        DialogAnswerer answerer;
        answerer.then("Missing Data", key(k));
        answerer.then("Required Value", key(k, "42"));
        window.dialogs().messageBox("Must enter a value to search", "Missing Data");
        EXPECT_EQ(window.dialogs().inputBox("Enter a Search value", "Required Value"),
                  k == Qt::Key_Escape ? "" : "42");
        EXPECT_TRUE(answerer.done());
        EXPECT_TRUE(answerer.unexpected.isEmpty());
    }
}

} // namespace
