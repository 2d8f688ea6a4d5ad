// Which printed lines are rows of the report, and their cells.
#include "PrintedRows.h"

#include "PrintedPage.h"

#include <algorithm>

namespace rt {

namespace {
bool isRule(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 3 || !QStringLiteral("_-=").contains(trimmed.front()))
        return false;
    return std::all_of(trimmed.begin(), trimmed.end(), [&](QChar c) { return c == trimmed.front(); });
}
} // namespace

std::vector<PrintedRow> printedRows(const PrintedPage& page) {
    std::vector<PrintedRow> rows;
    const auto& lines = page.printedLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty() || isRule(lines[i]))
            continue;
        QStringList cells = lines[i].split(QLatin1Char('\t'));
        while (!cells.isEmpty() && cells.back().trimmed().isEmpty())
            cells.removeLast();
        rows.push_back({static_cast<int>(i), cells});
    }
    return rows;
}

} // namespace rt
