// Appending one click's worth of lines (25) to a shown list that already holds N lines, with the
// repaint that follows: the run time's list box against the toolkit's stock list, which the run
// time does not use because its cost grows with N.
#include "ListBoxWidget.h"
#include "ShownProgram.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int linesPerClick = 25;

// The run time's list takes the UTF-8 the program logic gives it; the stock list takes QStrings.
std::string lineText(int i) {
    return std::to_string(1000000 + (i * 7919) % 9000000);
}

std::vector<std::string> utf8Block(int first, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(lineText(first + i));
    return lines;
}

QStringList block(int first, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromStdString(lineText(first + i));
    return lines;
}

// A list in a shown window at the size of the ID viewers' list box.
template <class List> struct ShownList {
    QWidget window;
    List* list = new List(&window);
    ShownList() {
        window.setFixedSize(312, 213);
        list->setGeometry(56, 96, 201, 69);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        bench::settle();
    }
};

// Runs one measured append per iteration; the list is brought back to N lines whenever it has
// grown by a tenth (or by one click for the smallest sizes), outside the measured time.
template <class List, class Lines, class Append, class Fill>
void measureAppend(benchmark::State& state, ShownList<List>& shown, const Lines& lines, Append append,
                   Fill fill) {
    const int size = static_cast<int>(state.range(0));
    const int limit = size + std::max(linesPerClick, size / 10);
    fill(size);
    bench::settle();
    const bench::PaintCounter paints(qApp);
    for (auto _ : state) {
        append(lines);
        bench::settle();
        if (shown.list->count() >= limit) {
            state.PauseTiming();
            fill(size);
            bench::settle();
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = size;
    state.counters["paints"] = benchmark::Counter(paints.count(), benchmark::Counter::kAvgIterations);
}

void BM_ListBoxWidget_Append25(benchmark::State& state) {
    ShownList<rt::ListBoxWidget> shown;
    rt::ListBoxWidget* list = shown.list;
    measureAppend(
        state, shown, utf8Block(static_cast<int>(state.range(0)), linesPerClick),
        [list](const std::vector<std::string>& lines) {
            for (const std::string& line : lines)
                list->addLine(line);
        },
        [list](int size) {
            list->clear();
            for (int i = 0; i < size; ++i)
                list->addLine(lineText(i));
        });
}

void stockList(benchmark::State& state, bool uniform) {
    ShownList<QListWidget> shown;
    QListWidget* list = shown.list;
    list->setUniformItemSizes(uniform);
    measureAppend(
        state, shown, block(static_cast<int>(state.range(0)), linesPerClick),
        [list](const QStringList& lines) {
            for (const QString& line : lines)
                list->addItem(line);
        },
        [list](int size) {
            list->clear();
            list->addItems(block(0, size));
        });
}

void BM_QListWidget_Append25(benchmark::State& state) {
    stockList(state, false);
}
void BM_QListWidgetUniform_Append25(benchmark::State& state) {
    stockList(state, true);
}

} // namespace

BENCHMARK(BM_ListBoxWidget_Append25)->Apply(bench::listSizes);
BENCHMARK(BM_QListWidgetUniform_Append25)->Apply(bench::listSizes);
BENCHMARK(BM_QListWidget_Append25)->Apply(bench::listSizes);
