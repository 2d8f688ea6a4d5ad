// Tabulo1's commands, one click each on the shown window, repaint included.
#include "ShownProgram.h"
#include "Tabulo1Form.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

using Shown = bench::ShownProgram<Tabulo1>;

void BM_Tabulo1_Generate(benchmark::State& state) {
    Shown shown(tabulo1::form, tabulo1::clicks);
    for (auto _ : state)
        shown.click("cmdGenerate");
}

void BM_Tabulo1_Duplicate(benchmark::State& state) {
    Shown shown(tabulo1::form, tabulo1::clicks);
    shown.click("cmdGenerate");
    for (auto _ : state)
        shown.click("cmdDuplicate");
}

// Searches for the last element's value, then for a value no element holds (a whole scan), so the
// message changes and is repainted every time; typing the text into the box is part of the figure.
void BM_Tabulo1_Search(benchmark::State& state) {
    Shown shown(tabulo1::form, tabulo1::clicks);
    shown.click("cmdGenerate");
    auto* search = shown.widget<QLineEdit>("txtSearch");
    const rt::Array<rt::Integer>& values = shown.array<rt::Array<rt::Integer>>("intOrgArr");
    const QString last = QString::number(values(values.ubound()).value());
    const QString texts[] = {last, QStringLiteral("100")};
    int i = 0;
    for (auto _ : state) {
        search->setText(texts[i++ % 2]);
        shown.click("cmdSearch");
    }
}

} // namespace

BENCHMARK(BM_Tabulo1_Generate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tabulo1_Duplicate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tabulo1_Search)->Unit(benchmark::kMicrosecond);
