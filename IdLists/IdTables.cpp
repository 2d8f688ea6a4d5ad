// Filling a bounded array from an ID table, whatever the array's bounds.
#include "IdTables.h"

#include <stdexcept>

namespace idlists {

namespace {
// The name a table is declared under, for a view of the arrays.
std::string_view nameOf(std::span<const std::int32_t> table) {
    if (table.data() == tableA.data())
        return "tableA";
    if (table.data() == tableB.data())
        return "tableB";
    return "table";
}
} // namespace

void fill(rt::Array<rt::Long>& ids, std::span<const std::int32_t> table) {
    if (ids.size() != table.size())
        throw std::logic_error("An ID table of " + std::to_string(table.size()) +
                               " IDs does not fit an array of " + std::to_string(ids.size()) + " elements.");
    const rt::ConstArray<rt::Long, std::int32_t> source(nameOf(table), table.data(), table.size());
    std::size_t next = 0;
    for (rt::Integer i = ids.lbound(); i <= ids.ubound(); ++i)
        ids(i) = source(next++);
}

} // namespace idlists
