// The table of built programs and the fixture every desktop check starts from: a program's real
// window, shown, with dialogs answered at once. Driven by the table of built programs, so a new
// program is tested without new code here.
#pragma once

#include "BuiltPrograms.h"
#include "FormWindow.h"
#include "Program.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace desktop {

// ---- the table of programs ----------------------------------------------------------------------

// A running program, whatever its logic class.
class Running {
public:
    virtual ~Running() = default;
    virtual rt::FormWindow& window() = 0;
};

template <class Logic> class RunningOf : public Running {
public:
    RunningOf(const rt::FormLayout& form, std::span<const rt::Click<Logic>> clicks)
        : program_(form, clicks) {}
    rt::FormWindow& window() override { return program_.window(); }

private:
    rt::Program<Logic> program_;
};

template <class Row> struct LogicOf;
template <class Logic> struct LogicOf<rt::Click<Logic>> { using type = Logic; };

struct ProgramCase {
    std::string name;
    const rt::FormLayout* form;
    std::function<std::unique_ptr<Running>()> start;
};

template <class Clicks>
ProgramCase programCase(const char* name, const rt::FormLayout& form, const Clicks& clicks) {
    using Logic = typename LogicOf<std::remove_cvref_t<decltype(*std::begin(clicks))>>::type;
    return {name, &form, [&form, &clicks] {
                return std::make_unique<RunningOf<Logic>>(form, std::span<const rt::Click<Logic>>(clicks));
            }};
}

inline std::vector<ProgramCase> builtPrograms() {
    return {
#define TABULO_PROGRAM_CASE(Program, space) programCase(#Program, space::form, space::clicks),
        TABULO_FOR_EACH_PROGRAM(TABULO_PROGRAM_CASE)
#undef TABULO_PROGRAM_CASE
    };
}

// Answers every dialog at once: message boxes are taken as read and input boxes get "0", so any
// command runs to its end.
class AnsweringDialogs : public rt::Dialogs {
public:
    void messageBox(std::string_view, std::string_view title) override { titles.emplace_back(title); }
    std::string inputBox(std::string_view, std::string_view title) override {
        titles.emplace_back(title);
        return "0";
    }
    std::vector<std::string> titles;
};

inline qreal requestedScale() {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    return value && *value ? std::atof(value) : 1.0;
}

inline bool isIntegerScale(qreal scale) {
    return scale == std::floor(scale);
}

inline QRect scaled(const QRect& r, qreal s) {
    return {qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s), qRound(r.height() * s)};
}

// ---- the fixture --------------------------------------------------------------------------------

class Desktop : public ::testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override {
        running_ = GetParam().start();
        window().setDialogs(&dialogs);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    rt::FormWindow& window() { return running_->window(); }
    const rt::FormLayout& form() const { return *GetParam().form; }
    QWidget* widget(const rt::ControlRow& row) { return window().widget(row.name); }

    // Controls that can take focus now, in tab-index order: no labels, no disabled controls.
    std::vector<QWidget*> focusChain() {
        std::vector<const rt::ControlRow*> rows;
        for (const rt::ControlRow& row : form().controls)
            if (row.kind != rt::Kind::Label && widget(row)->isEnabled())
                rows.push_back(&row);
        std::stable_sort(rows.begin(), rows.end(),
                         [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
        std::vector<QWidget*> chain;
        for (const auto* row : rows)
            chain.push_back(widget(*row));
        return chain;
    }

    // The click that fills a window: its first enabled button in tab order that does not end it.
    void clickFill() {
        for (QWidget* w : focusChain()) {
            if (qobject_cast<QPushButton*>(w) && w->objectName() != "cmdExit") {
                QTest::mouseClick(w, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no button fills " << GetParam().name;
    }

    // After the filling click: a search value typed into each empty text box, then a click on every
    // other enabled button but Exit, so every label that a command sets has been set.
    void clickEveryCommand() {
        for (QWidget* w : focusChain())
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->text().isEmpty())
                QTest::keyClicks(edit, "0");
        for (QWidget* w : focusChain())
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->objectName() != "cmdExit" && b->isEnabled())
                QTest::mouseClick(b, Qt::LeftButton);
    }

    AnsweringDialogs dialogs;

private:
    std::unique_ptr<Running> running_;
};

inline std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info) {
    return info.param.name;
}

// Read in failure messages.
inline void PrintTo(const ProgramCase& program, std::ostream* out) {
    *out << program.name;
}

inline QString text(QAccessibleInterface* iface, QAccessible::Text t = QAccessible::Name) {
    return iface->text(t);
}

} // namespace desktop
