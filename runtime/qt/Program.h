// A program: its window built from the layout table, its logic object, and the clicks bound between.
#pragma once

#include "Click.h"
#include "FormWindow.h"

#include <QApplication>

#include <span>

namespace rt {

template <class Logic>
class Program {
public:
    Program(const FormSpec& layout, std::span<const Click<Logic>> clicks) : window_(layout), logic_(window_) {
        for (const Click<Logic>& click : clicks)
            window_.onClick(click.control, [this, handler = click.handler] { (logic_.*handler)(); });
    }

    FormWindow& window() { return window_; }
    Logic& logic() { return logic_; }

private:
    FormWindow window_;
    Logic logic_;
};

// Sets up the application for a program window; returns false, having said why, when there is no
// display to show a window on.
bool prepareApplication(const char* programName);
int execApplication(FormWindow& window);

template <class Logic>
int runProgram(int argc, char** argv, const FormSpec& layout, std::span<const Click<Logic>> clicks) {
    if (!prepareApplication(argc > 0 ? argv[0] : "program"))
        return 1;
    QApplication app(argc, argv);
    Program<Logic> program(layout, clicks);
    return execApplication(program.window());
}

} // namespace rt
