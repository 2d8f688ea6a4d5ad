// Rollcard4's commands, one click each on the shown window, repaint of the printed report included.
#include "Rollcard4Form.h"
#include "ShownProgram.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

using Shown = bench::ShownProgram<Rollcard4>;

void BM_Rollcard4_Generate(benchmark::State& state) {
    Shown shown(rollcard4::form, rollcard4::clicks);
    const bench::PaintCounter paints(&shown.window());
    for (auto _ : state)
        shown.click("cmdGenerateRollcards");
    state.counters["printed"] = static_cast<double>(shown.window().printedLines().size());
    state.counters["paints"] = benchmark::Counter(paints.count(), benchmark::Counter::kAvgIterations);
}

// Searches for the last ID of the last class, then for an ID no class holds (a whole scan), so the
// message changes and is repainted every time; typing the text into the box is part of the figure.
void BM_Rollcard4_Search(benchmark::State& state) {
    Shown shown(rollcard4::form, rollcard4::clicks);
    shown.click("cmdGenerateRollcards");
    auto* search = shown.widget<QLineEdit>("txtSearchID");
    const rt::Array2D<rt::Long>& classes = shown.array<rt::Array2D<rt::Long>>("lngClasses");
    const QString last = QString::number(classes(classes.ubound(1), classes.ubound(2)).value());
    const QString texts[] = {last, QStringLiteral("1")};
    int i = 0;
    for (auto _ : state) {
        search->setText(texts[i++ % 2]);
        shown.click("cmdSearch");
    }
}

} // namespace

BENCHMARK(BM_Rollcard4_Generate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rollcard4_Search)->Unit(benchmark::kMicrosecond);
