// Rollcard3: one Display click (25 lines) on the shown window as its list grows to 250,000 lines.
#include "IdListBench.h"
#include "Rollcard3Form.h"

namespace {
void BM_Rollcard3_Display(benchmark::State& state) {
    bench::displayClick<Rollcard3>(state, rollcard3::form, rollcard3::clicks);
}
// The same with the arrays view open: the click's record (60 steps) is drawn too.
void BM_Rollcard3_DisplayArraysShown(benchmark::State& state) {
    bench::displayClick<Rollcard3>(state, rollcard3::form, rollcard3::clicks, true);
}
} // namespace

BENCHMARK(BM_Rollcard3_Display)->Apply(bench::listSizes);
BENCHMARK(BM_Rollcard3_DisplayArraysShown)->Apply(bench::listSizes);
