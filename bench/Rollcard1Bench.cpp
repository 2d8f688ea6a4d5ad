// Rollcard1: one Display click on the shown window, with the list holding one click's lines.
#include "IdListBench.h"
#include "Rollcard1Form.h"

namespace {
void BM_Rollcard1_Display(benchmark::State& state) {
    bench::displayClick<Rollcard1>(state, rollcard1::form, rollcard1::clicks);
}
} // namespace

BENCHMARK(BM_Rollcard1_Display)->Arg(12)->Unit(benchmark::kMillisecond);
