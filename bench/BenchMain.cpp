// The benchmarks' main: Google Benchmark's flags first, then the one QApplication they share.
// Windows are real widgets on Qt's offscreen platform unless QT_QPA_PLATFORM names another; with
// QT_QPA_PLATFORM=xcb and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 under an X server and a session bus,
// every change is also announced to the accessibility bus, as with a screen reader running.
#include "Accessibility.h"
#include "ShownProgram.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    rt::installAccessibility();
    // Asked to measure with the AT-SPI bridge on: it connects to the accessibility bus through the
    // event loop, so give it a moment before the first benchmark.
    if (!qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::fprintf(stderr, "accessibility bridge %s\n", QAccessible::isActive() ? "on" : "did not come up");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bench::failedChecks() == 0 ? 0 : 1;
}
