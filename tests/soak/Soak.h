// The soak driver: a long seeded run of random steps on a program's real window (clicks on enabled
// and disabled buttons, typing into its text boxes, clicks and keys in its lists, Tab and Space,
// dialogs answered as they come), checking after every step what the program's own table says must hold. Exit
// ends a run, and the next starts on a fresh window, so leaks across windows show too.
//
// A program joins with one table class (the model of what each click does, its invariants, the text
// a person might type) and one TABULO_SOAK line; tests/soak/CMakeLists.txt lists the programs.
#pragma once

#include "FormWindow.h"
#include "NamedArrays.h"
#include "Program.h"
#include "SoakDialogs.h"
#include "SoakDraw.h"
#include "WindowSnapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

using snapshots::ControlState;
using snapshots::Snapshot;
using snapshots::snapshot;

// The steps a run takes and what it saw, printed at the end so a long run's numbers can be quoted.
struct Tally {
    long windows = 0, steps = 0, clicks = 0, disabledClicks = 0, typed = 0, listSteps = 0, keys = 0,
         exits = 0, dialogs = 0, errorReports = 0;
    std::map<std::string, long> byButton;
};

inline std::uint64_t seedFromEnvironment(std::uint64_t fallback) {
    const char* text = std::getenv("TABULO_SOAK_SEED");
    if (text && std::string_view(text) == "time")
        return static_cast<std::uint64_t>(std::random_device{}()) << 32 | std::random_device{}();
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

inline long stepsFromEnvironment(long fallback) {
    const char* text = std::getenv("TABULO_SOAK_STEPS");
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// A program's table is a class with:
//   using Logic = ...;  static constexpr const rt::FormLayout& form;  static constexpr auto& clicks;
//   std::string typedText(Context&, Draw&)      text for a box or an input box
//   void checkClick(Context&, std::string_view button, const Snapshot& before, const Snapshot& after,
//                   const std::vector<Shown>& shown)   what pressing an enabled button (not Exit) must do
//   void checkInvariants(Context&, const Snapshot& now)  what holds after every step
//   optionally static constexpr double exitWeight
// A fresh table object starts with each fresh window, so it can keep a model of that window.
template <class Logic> struct Context {
    rt::Program<Logic>& program;
    const NamedArrays& arrays; // the program's arrays, by the names they are declared with
    rt::FormWindow& window() { return program.window(); }
    Logic& logic() { return program.logic(); }
    template <class A> const A& array(std::string_view name) const { return arrays.get<A>(name); }
};

inline constexpr std::string_view exitButton = "cmdExit";

// How often Exit is chosen against 10 for another enabled button; a table may set its own `exitWeight`
// (the list viewers choose it seldom, so their lists grow long before a window ends).
template <class Table> constexpr double exitWeight() {
    if constexpr (requires { Table::exitWeight; })
        return Table::exitWeight;
    else
        return 0.1;
}

template <class Table>
void run(const std::string& program, std::uint64_t defaultSeed, long defaultSteps, bool realDialogs) {
    using Logic = typename Table::Logic;
    const std::uint64_t seed = seedFromEnvironment(defaultSeed);
    const long steps = stepsFromEnvironment(defaultSteps);
    Draw draw(seed);
    Tally tally;
    std::deque<std::string> recent; // the last steps, for the failure report
    const auto failed = [&](long step) {
        std::ostringstream out;
        out << program << " soak failed at step " << step << " of " << steps
            << "; repeat with TABULO_SOAK_SEED=" << seed << " TABULO_SOAK_STEPS=" << steps << "\nlast steps:";
        for (const auto& s : recent)
            out << "\n  " << s;
        ADD_FAILURE() << out.str();
    };

    const qsizetype widgetsAtStart = QApplication::allWidgets().size();
    const qsizetype topLevelsAtStart = QApplication::topLevelWidgets().size();

    while (tally.steps < steps) {
        NamedArrays arrays;
        auto owner = std::make_unique<rt::Program<Logic>>(Table::form, std::span(Table::clicks));
        arrays.stop();
        rt::Program<Logic>& instance = *owner;
        Context<Logic> context{instance, arrays};
        rt::FormWindow& window = instance.window();
        Table table;
        ++tally.windows;
        Dialogs dialogs;
        dialogs.answer = [&] { return table.typedText(context, draw); };
        rt::QtDialogs toolkitDialogs(&window);
        dialogs.real = realDialogs ? &toolkitDialogs : nullptr;
        window.setDialogs(&dialogs);
        // The program's clock reads from the soak's draws, so its random values repeat with the seed.
        window.random() = rt::Random(draw.bits(), [&draw] { return draw.bits(); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window did not take the keyboard";
        QSignalSpy endedSpy(&window, &rt::FormWindow::ended);
        const qsizetype childrenAtStart = window.findChildren<QObject*>().size();

        // What a step can act on, from the layout table.
        std::vector<std::string_view> buttons, boxes, lists;
        for (const rt::ControlRow& row : Table::form.controls) {
            if (row.kind == rt::Kind::Button)
                buttons.push_back(row.name);
            else if (row.kind == rt::Kind::TextBox)
                boxes.push_back(row.name);
            else if (row.kind == rt::Kind::ListBox)
                lists.push_back(row.name);
        }

        table.checkInvariants(context, snapshot(window));
        bool ended = false;
        while (!ended && tally.steps < steps) {
            const long step = ++tally.steps;
            const Snapshot before = snapshot(window);
            dialogs.shown.clear();

            // Weights: enabled buttons and typing often, Exit rarely (it ends the window), the rest now and
            // then.
            struct Action {
                enum Kind { Click, Type, List, Key } kind;
                std::string_view control;
                double weight;
            };
            std::vector<Action> actions;
            for (auto name : buttons) {
                const bool on = before[name].enabled;
                actions.push_back({Action::Click, name,
                                   !on                  ? 1.0
                                   : name == exitButton ? exitWeight<Table>()
                                                        : 10.0});
            }
            for (auto name : boxes)
                actions.push_back({Action::Type, name, 8.0});
            for (auto name : lists)
                actions.push_back({Action::List, name, 1.0});
            actions.push_back({Action::Key, {}, 3.0});
            std::vector<double> weights;
            for (const Action& a : actions)
                weights.push_back(a.weight);
            const Action action = actions[std::discrete_distribution<std::size_t>(
                weights.begin(), weights.end())(draw.engine())];

            std::string what;
            std::string_view pressed; // the enabled button the step pressed, by mouse or keyboard
            std::optional<std::string> typed;
            const auto searchBoxes = [&] {
                std::string texts;
                for (auto box : boxes)
                    texts += " (" + std::string(box) + " " + detail::printable(before[box].text) + ")";
                return texts;
            };
            if (action.kind == Action::Click) {
                const bool on = before[action.control].enabled;
                what = std::string(on ? "click " : "click disabled ") + std::string(action.control) +
                       searchBoxes();
                if (on)
                    pressed = action.control;
                QTest::mouseClick(window.widget(action.control), Qt::LeftButton);
            } else if (action.kind == Action::Key) {
                // The keyboard: Tab and Shift+Tab move the focus, Space presses the button that has it.
                QWidget* focus = QApplication::focusWidget();
                const std::string name = focus ? focus->objectName().toStdString() : std::string();
                if (!focus || !window.isAncestorOf(focus)) {
                    what = "no control has the focus";
                } else if (qobject_cast<QPushButton*>(focus) && draw.chance(0.5)) {
                    for (auto button : buttons)
                        if (button == name)
                            pressed = button;
                    what = "Space on " + name + searchBoxes();
                    QTest::keyClick(focus, Qt::Key_Space);
                } else {
                    const bool forward = draw.chance(0.5);
                    what = std::string(forward ? "Tab" : "Shift+Tab") + " from " + name;
                    QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab);
                }
                ++tally.keys;
            } else if (action.kind == Action::Type) {
                const std::string text = table.typedText(context, draw);
                if (before[action.control].enabled)
                    typed = text;
                what = "type " + detail::printable(text) + " into " + std::string(action.control) +
                       (before[action.control].enabled ? "" : " (disabled)");
                detail::type(qobject_cast<QLineEdit*>(window.widget(action.control)), text);
                ++tally.typed;
            } else {
                QWidget* list = window.widget(action.control);
                if (draw.chance(0.5)) {
                    const QPoint at(static_cast<int>(draw.below(static_cast<std::size_t>(list->width()))),
                                    static_cast<int>(draw.below(static_cast<std::size_t>(list->height()))));
                    what = "click in " + std::string(action.control);
                    QTest::mouseClick(list, Qt::LeftButton, {}, at);
                } else {
                    const Qt::Key key = draw.pick<Qt::Key>({Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown,
                                                            Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End});
                    what = "key in " + std::string(action.control);
                    QTest::keyClick(list, key);
                }
                ++tally.listSteps;
            }
            for (const Shown& s : dialogs.shown)
                what += "\n      dialog \"" + s.title + "\"" +
                        (s.kind == Shown::Input ? " answered " + detail::printable(s.answer) : "");
            recent.push_back("step " + std::to_string(step) + ": " + what);
            if (recent.size() > 12)
                recent.pop_front();

            const Snapshot after = snapshot(window);
            tally.dialogs += static_cast<long>(dialogs.shown.size());
            for (const Shown& s : dialogs.shown)
                tally.errorReports += s.title == "Run-time error";

            // Checks common to every program, then the table's own.
            EXPECT_EQ(window.findChildren<QObject*>().size(), childrenAtStart)
                << "objects piled up on the window";
            EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevelsAtStart + 1)
                << "a window was left open";
            EXPECT_TRUE(window.isVisible());
            if (pressed == exitButton) {
                ++tally.exits;
                EXPECT_TRUE(after.ended);
                EXPECT_EQ(endedSpy.count(), 1);
                EXPECT_TRUE(dialogs.shown.empty());
                Snapshot expected = before;
                expected.ended = true;
                EXPECT_EQ(after, expected) << "Exit changed the window";
                // Once ended, no further handler runs.
                for (auto name : buttons)
                    QTest::mouseClick(window.widget(name), Qt::LeftButton);
                EXPECT_EQ(snapshot(window), after) << "a handler ran after Exit";
                ended = true;
            } else if (!pressed.empty()) {
                ++tally.clicks;
                ++tally.byButton[std::string(pressed)];
                EXPECT_FALSE(after.ended);
                table.checkClick(context, pressed, before, after, dialogs.shown);
            } else {
                if (action.kind == Action::Click)
                    ++tally.disabledClicks;
                EXPECT_TRUE(dialogs.shown.empty());
                // Typing into an enabled box puts the typed text there and changes nothing else; every
                // other step that presses no button changes nothing.
                Snapshot expected = before;
                if (typed)
                    expected.controls[std::string(action.control)].text = oneLine(*typed);
                EXPECT_EQ(after, expected) << "a step that runs no command changed the window";
            }
            if (!ended)
                table.checkInvariants(context, after);
            if (::testing::Test::HasFailure()) {
                failed(step);
                return;
            }
        }
        window.setDialogs(nullptr);
        owner.reset();
        EXPECT_EQ(QApplication::allWidgets().size(), widgetsAtStart) << "widgets outlived their window";
        EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevelsAtStart);
        if (::testing::Test::HasFailure()) {
            failed(tally.steps);
            return;
        }
    }

    std::ostringstream out;
    out << program << " soak: seed " << seed << ", " << tally.steps << " steps: " << tally.clicks
        << " command clicks (";
    for (const auto& [name, n] : tally.byButton)
        out << (&name == &tally.byButton.begin()->first ? "" : ", ") << name << " " << n;
    out << "), " << tally.exits << " Exits, " << tally.disabledClicks << " clicks on disabled buttons, "
        << tally.typed << " typings, " << tally.listSteps << " list steps, " << tally.keys
        << " Tab or Space keys, " << tally.dialogs << " dialogs answered (" << tally.errorReports
        << " run-time error reports), " << tally.windows << " windows; nothing leaked\n";
    std::fputs(out.str().c_str(), stdout);
}

} // namespace soak

// Registers a program's soaks as tests of their own: a long one with dialogs answered at once, and a
// shorter one through the toolkit's real modal dialogs.
#define TABULO_SOAK(Table, name)                                                                             \
    TEST(Soak, name) {                                                                                       \
        soak::run<Table>(#name, 1, 10000, false);                                                            \
    }                                                                                                        \
    TEST(SoakRealDialogs, name) {                                                                            \
        soak::run<Table>(#name " (real dialogs)", 2, 2000, true);                                            \
    }
