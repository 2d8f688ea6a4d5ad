// A program's real window, shown and exposed; a click goes through the button, its dispatcher and
// the repaint that follows, as a person's click would.
#pragma once

#include "ListBoxWidget.h"
#include "NamedArrays.h"
#include "Program.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <string_view>

namespace bench {

// Delivers what is pending, the paint of whatever a command changed included.
inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

template <class Logic> class ShownProgram {
public:
    ShownProgram(const rt::FormLayout& layout, std::span<const rt::Click<Logic>> clicks)
        : program_(layout, clicks) {
        arrays_.stop();
        window().show();
        exposed_ = QTest::qWaitForWindowExposed(&window());
        settle();
    }

    bool exposed() const { return exposed_; }
    rt::FormWindow& window() { return program_.window(); }
    Logic& logic() { return program_.logic(); }
    // The program's arrays, by the names they are declared with.
    template <class A> const A& array(std::string_view name) const { return arrays_.template get<A>(name); }
    template <class Widget> Widget* widget(std::string_view name) {
        return static_cast<Widget*>(window().widget(name));
    }

    void click(std::string_view button) {
        widget<QAbstractButton>(button)->click();
        settle();
    }

private:
    NamedArrays arrays_; // before the program, so its arrays are found
    rt::Program<Logic> program_;
    bool exposed_ = false;
};

// Counts the paint events an object receives (every widget's, when it watches the application), to
// show that a measured click includes its repaint.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// Checks that fail make the benchmark program end with status 1, so a smoke run notices them;
// figures are never checked.
inline int& failedChecks() {
    static int failed = 0;
    return failed;
}

inline void fail(benchmark::State& state, const std::string& why) {
    ++failedChecks();
    state.SkipWithError(why.c_str());
}

// Whether every line of a list box reads back through the accessibility tree, each as a child of
// the list. Reports a failed check when the list offers lines but one is missing or differs.
inline bool linesReadable(benchmark::State& state, rt::ListBoxWidget* list) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    if (!iface || iface->role() != QAccessible::List) {
        state.SetLabel("no accessible list interface");
        return false;
    }
    if (iface->childCount() != list->count()) {
        fail(state, "the accessible list has " + std::to_string(iface->childCount()) + " children for " +
                        std::to_string(list->count()) + " lines");
        return false;
    }
    for (int row = 0; row < list->count(); ++row) {
        QAccessibleInterface* item = iface->child(row);
        if (!item || item->text(QAccessible::Name) != list->line(row)) {
            fail(state, "line " + std::to_string(row) + " does not read back through the accessibility tree");
            return false;
        }
    }
    return true;
}

// The list lengths every list benchmark is measured at, 25 to 250,000 lines.
inline void listSizes(benchmark::internal::Benchmark* b) {
    for (int lines : {25, 250, 2500, 25000, 250000})
        b->Arg(lines);
    b->Unit(benchmark::kMillisecond);
}

} // namespace bench
