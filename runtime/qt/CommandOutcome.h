// What a screen reader is told a command did: read off the window before and after it, then said
// short (what each list now holds, what was printed, each result label's new text).
#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace rt {

class PrintedPage;

struct Outcome {
    std::vector<int> lineCounts, clearCounts;
    std::vector<QString> captions;
    std::size_t printed = 0;
    int printClears = 0;
};

// `controls` in the order they are told, the same for both readings.
Outcome readOutcome(const std::vector<QWidget*>& controls, const PrintedPage& page);
QString describeChange(const Outcome& before, const Outcome& after, const std::vector<QWidget*>& controls,
                       const PrintedPage& page);

} // namespace rt
