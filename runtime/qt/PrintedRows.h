// The printed page read as a table: a row for each line that says something, a cell for each
// TAB-separated field. Empty lines and rules (a run of one of _ - =) say nothing when read.
#pragma once

#include <QStringList>

#include <vector>

namespace rt {

class PrintedPage;

// One row of the printed table: the printed line it comes from and its TAB-separated cells.
struct PrintedRow {
    int line;
    QStringList cells;
};

std::vector<PrintedRow> printedRows(const PrintedPage& page);

} // namespace rt
