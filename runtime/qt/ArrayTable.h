// One array of the record as a table of the arrays view: built for the array's shape, filled at each
// step of the replay.
#pragma once

#include "ArrayRecord.h"

#include <string>

class QTableWidget;
class QWidget;

namespace rt {

// What a table is built for: name, dimensions and bounds. Another shape needs another table.
std::string arrayShape(const ArrayRecord::Entry& entry);

// A table for `entry`, headed by its indices (a one-dimensional array gets a value column and a
// column for what the last click did), every cell an item, scroll bars off.
QTableWidget* newArrayTable(const ArrayRecord::Entry& entry, QWidget* parent);

// Fills the cells of `record`'s array `array` at replay step `position`: values, marks and fills;
// true when the table had to grow to show them all.
bool fillArrayTable(QTableWidget* table, const ArrayRecord& record, int array, std::size_t position);

} // namespace rt
