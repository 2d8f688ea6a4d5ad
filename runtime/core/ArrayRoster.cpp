// The arrays held now: as many entries as the code declares arrays, however many clicks there were.
#include "ArrayRoster.h"

#include <algorithm>

namespace rt {

std::size_t ArrayRoster::Entry::size() const {
    return static_cast<std::size_t>(rows()) * static_cast<std::size_t>(dimensions == 2 ? columns() : 1);
}

int ArrayRoster::find(const void* array) const {
    for (std::size_t n = 0; n < arrays_.size(); ++n)
        if (arrays_[n].live == array)
            return static_cast<int>(n);
    return -1;
}

long long ArrayRoster::now(const Entry& entry, std::size_t offset) const {
    if (entry.live)
        return entry.cell(entry.live, offset);
    return offset < entry.kept.size() ? entry.kept[offset] : 0;
}

void ArrayRoster::created(const ArrayShape& shape) {
    Entry entry;
    entry.name = std::string(shape.name);
    entry.type = shape.type;
    entry.dimensions = shape.dimensions;
    for (int d = 0; d < 2; ++d) {
        entry.lower[d] = shape.lower[d];
        entry.upper[d] = shape.upper[d];
    }
    entry.fixed = shape.fixed;
    entry.live = shape.array;
    entry.cell = shape.cell;
    // A local array declared again (each Display declares its own) takes the place of the gone one,
    // so the record holds as many arrays as the code declares, however many clicks there were.
    for (Entry& e : arrays_) {
        if (!e.live && e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    arrays_.push_back(std::move(entry));
}

void ArrayRoster::destroyed(const void* array) {
    const int n = find(array);
    if (n < 0)
        return;
    Entry& e = arrays_[static_cast<std::size_t>(n)];
    e.kept.resize(e.size());
    for (std::size_t k = 0; k < e.kept.size(); ++k)
        e.kept[k] = e.cell(e.live, k);
    e.live = nullptr;
    e.aliases.clear();
}

void ArrayRoster::aliased(const void* array, std::string_view name) {
    if (const int n = find(array); n >= 0) {
        Entry& e = arrays_[static_cast<std::size_t>(n)];
        e.aliases.emplace_back(name);
        if (std::find(e.namedBy.begin(), e.namedBy.end(), name) == e.namedBy.end())
            e.namedBy.emplace_back(name);
    }
}

void ArrayRoster::unaliased(const void* array) {
    if (const int n = find(array); n >= 0 && !arrays_[static_cast<std::size_t>(n)].aliases.empty())
        arrays_[static_cast<std::size_t>(n)].aliases.pop_back();
}

} // namespace rt
