// Which printed lines are rows of the report, and their cells: the core's rule, on the window's lines.
#include "PrintedRows.h"

#include "Outcome.h"
#include "PrintedPage.h"

namespace rt {

std::vector<PrintedRow> printedRows(const PrintedPage& page) {
    std::vector<PrintedRow> rows;
    const auto& lines = page.printedLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto cells = reportCells(lines[i].toStdString());
        if (!cells)
            continue;
        QStringList row;
        for (const std::string& cell : *cells)
            row << QString::fromStdString(cell);
        rows.push_back({static_cast<int>(i), row});
    }
    return rows;
}

} // namespace rt
