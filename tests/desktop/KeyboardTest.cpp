// The keyboard path through each window: focus starts by tab index, Tab goes round, Space presses.
#include "DesktopFixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace desktop;

// Keys here go to QApplication::focusWidget(), which is null while no window of the program is
// active, so the tests start only once the window is active.
class DesktopKeyboard : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    QWidget* focus() { return QApplication::focusWidget(); }
    // Each key goes to whatever holds the focus at that moment, so the steps follow on from one
    // another. The result leaves out the starting widget and has one entry per key press.
    std::vector<QWidget*> walk(Qt::Key key, std::size_t steps) {
        std::vector<QWidget*> seen;
        for (std::size_t i = 0; i < steps; ++i) {
            QTest::keyClick(focus(), key);
            seen.push_back(focus());
        }
        return seen;
    }
    // Comparing names instead of pointers makes a failed comparison readable, and a lost focus
    // shows as "(none)".
    static std::vector<std::string> names(const std::vector<QWidget*>& widgets) {
        std::vector<std::string> out;
        for (QWidget* w : widgets)
            out.push_back(w ? w->objectName().toStdString() : "(none)");
        return out;
    }
    // Tab and Shift+Tab from the focused control go round the chain in tab-index order and back.
    void expectTabOrder() {
        const std::vector<QWidget*> chain = focusChain();
        ASSERT_FALSE(chain.empty());
        const auto at = std::find(chain.begin(), chain.end(), focus());
        ASSERT_NE(at, chain.end()) << "focus is on " << names({focus()}).front();
        std::vector<QWidget*> forward, backward;
        const std::size_t start = static_cast<std::size_t>(at - chain.begin());
        // With a chain of 3 and the focus at index 1, forward is 2, 0, 1 and backward is 0, 2, 1.
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero.
        for (std::size_t i = 1; i <= chain.size(); ++i) {
            forward.push_back(chain[(start + i) % chain.size()]);
            backward.push_back(chain[(start + chain.size() * 2 - i) % chain.size()]);
        }
        std::cout << "[measured] " << GetParam().name << " tab order:";
        for (const std::string& name : names(chain))
            std::cout << " " << name;
        std::cout << "\n";
        EXPECT_EQ(names(walk(Qt::Key_Tab, chain.size())), names(forward));
        // A full round of Tab ends on the starting control, which is where the backward list was
        // reckoned from.
        EXPECT_EQ(names(walk(Qt::Key_Backtab, chain.size())), names(backward));
    }
};

TEST_P(DesktopKeyboard, FocusStartsOnTheFirstControlByTabIndexAndTabGoesRoundInOrder) {
    ASSERT_FALSE(focusChain().empty());
    EXPECT_EQ(names({focus()}), names({focusChain().front()}));
    expectTabOrder();
    clickFill();
    // The starting point is looked up afresh, so the focus may be anywhere in the chain after the
    // click.
    expectTabOrder();
}

TEST_P(DesktopKeyboard, SpaceActivatesTheFocusedButton) {
    clickFill();
    std::vector<QPushButton*> buttons;
    for (QWidget* w : focusChain())
        if (auto* b = qobject_cast<QPushButton*>(w))
            buttons.push_back(b);
    // Exit last: it ends the program.
    std::stable_partition(buttons.begin(), buttons.end(),
                          [](QPushButton* b) { return b->objectName() != "cmdExit"; });
    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        if (!button->isEnabled())
            continue;
        // At most one round of the chain, so a button that Tab cannot reach fails the assertion
        // below instead of looping for ever.
        for (std::size_t i = 0; i < focusChain().size() && focus() != button; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), button) << "Tab never reached it";
        // The spy must be connected before the key is sent, or the click would go uncounted.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(focus(), Qt::Key_Space);
        EXPECT_EQ(clicked.count(), 1);
    }
    EXPECT_TRUE(window().hasEnded()) << "Space on Exit ends the program";
}

INSTANTIATE_TEST_SUITE_P(Programs, DesktopKeyboard, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
