// Rollcard2: one Display click on the shown window, with the list holding one click's lines.
#include "IdListBench.h"
#include "Rollcard2Form.h"

namespace {
void BM_Rollcard2_Display(benchmark::State& state) {
    bench::displayClick<Rollcard2>(state, rollcard2::form, rollcard2::clicks);
}
} // namespace

BENCHMARK(BM_Rollcard2_Display)->Arg(12)->Unit(benchmark::kMillisecond);
