// The page's view of the arrays: a record attached from the start, idle until the page shows the
// arrays, and what the page asks of it, as JSON.
#pragma once

#include "ArrayRecord.h"

#include <cstddef>
#include <string>

namespace rt::web {

// Before the program's logic declares its arrays.
void attachArrays();

// Everything the view draws at one position of the replay (beyond the last: the last).
std::string arraysJson(const ArrayRecord& record, std::size_t position);

} // namespace rt::web
