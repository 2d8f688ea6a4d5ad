// Filling a bounded array from an ID table, whatever the array's bounds.
#include "IdTables.h"

#include <stdexcept>

namespace idlists {

void fill(rt::Array<rt::Long>& ids, std::span<const std::int32_t> table) {
    if (ids.size() != table.size())
        throw std::logic_error("An ID table of " + std::to_string(table.size()) +
                               " IDs does not fit an array of " + std::to_string(ids.size()) + " elements.");
    std::size_t next = 0;
    for (rt::Integer i = ids.lbound(); i <= ids.ubound(); ++i)
        ids(i) = table[next++];
}

} // namespace idlists
