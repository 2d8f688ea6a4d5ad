// A program: its window built from the layout table, its logic object, and the clicks bound between.
#pragma once

#include "ArraysShown.h"
#include "Click.h"
#include "DisplayProbe.h"
#include "FormWindow.h"
#include "Palette.h"
#include "PlatformStartGuard.h"

#include <QApplication>

#include <optional>
#include <span>

namespace rt {

template <class Logic> class Program {
public:
    Program(const FormLayout& layout, std::span<const Click<Logic>> clicks)
        : window_(layout), logic_(window_) {
        for (const Click<Logic>& click : clicks)
            window_.onClick(click.control, [this, handler = click.handler] { (logic_.*handler)(); });
    }

    FormWindow& window() { return window_; }
    Logic& logic() { return logic_; }

private:
    FormWindow window_;
    Logic logic_;
};

// Who a program is to the desktop; the build defines `thisProgram` for each program.
// One size of a program's window icon: 32-bit ARGB pixels (QImage::Format_ARGB32), row after row.
struct IconImage {
    int width;
    int height;
    const unsigned char* pixels;
};
struct ProgramIdentity {
    const char* name;                // the windows' class (WM_CLASS) and the menu entry's StartupWMClass
    const char* desktopId;           // the menu entry's file name less ".desktop", and the Wayland app id
    std::span<const IconImage> icon; // the window icon, one image a size
};
extern const ProgramIdentity thisProgram;

// Checks, before the toolkit starts, that there is a display to show a window on; returns false,
// having said why and what to do, when there is none that can serve.
bool prepareApplication(const char* argv0);
// Gives the started application the program's names and icon, so a dock matches its windows to
// the program's menu entry.
void identifyApplication(const ProgramIdentity& program);
int execApplication(FormWindow& window);

template <class Logic>
int runProgram(int argc, char** argv, const FormLayout& layout, std::span<const Click<Logic>> clicks) {
    if (!prepareApplication(argc > 0 ? argv[0] : thisProgram.name))
        return 1;
    const bool showArrays = takeOption(argc, argv, "--arrays");
    std::optional<PlatformStartGuard> guard(std::in_place, thisProgram.name);
    QApplication app(argc, argv);
    guard.reset();
    identifyApplication(thisProgram);
    followColourScheme();
    // Before the program, so the record knows the arrays its logic declares; after the
    // application, so the view goes before it.
    ArraysShown arrays(showArrays);
    Program<Logic> program(layout, clicks);
    arrays.open(&program.window());
    return execApplication(program.window());
}

} // namespace rt
