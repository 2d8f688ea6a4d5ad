// One Display click of an ID list viewer whose list already holds a given number of lines.
#pragma once

#include "ArrayView.h"
#include "ArraysShown.h"
#include "ShownProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>

namespace bench {

// The list is filled by Display clicks to the size asked (rounded up to whole clicks) and brought
// back to it, outside the measured time, whenever it has grown by a tenth or by one click.
// With `arrays` the arrays view is open beside the window (PROGRAM --arrays), so each click is
// recorded and the view drawn again as well.
template <class Logic>
void displayClick(benchmark::State& state, const rt::FormLayout& layout,
                  std::span<const rt::Click<Logic>> clicks, bool arrays = false) {
    rt::ArraysShown shownArrays(arrays);
    ShownProgram<Logic> shown(layout, clicks);
    shownArrays.open(&shown.window());
    if (arrays) {
        shownArrays.view()->showBeside();
        settle();
    }
    auto* list = shown.template widget<rt::ListBoxWidget>("lstIDs");
    shown.click("cmdDisplay");
    const int perClick = list->count();
    const int size = std::max(static_cast<int>(state.range(0)), perClick);
    const int limit = size + std::max(perClick, size / 10);
    const auto fill = [&] {
        list->clear();
        while (list->count() < size)
            shown.logic().cmdDisplay_Click();
        settle();
    };
    fill();
    const PaintCounter paints(qApp);
    for (auto _ : state) {
        shown.click("cmdDisplay");
        if (list->count() >= limit) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = size;
    state.counters["paints"] = benchmark::Counter(paints.count(), benchmark::Counter::kAvgIterations);
    // 1 when an accessibility bridge is on (xcb with AT-SPI), so each new line is also announced.
    state.counters["a11y_active"] = QAccessible::isActive() ? 1 : 0;
    state.counters["a11y_readable"] = linesReadable(state, list) ? 1 : 0;
}

} // namespace bench
