// The benchmarks' main: Google Benchmark's flags first, then the one QApplication they share.
// Windows are real widgets on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "ShownProgram.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bench::failedChecks() == 0 ? 0 : 1;
}
