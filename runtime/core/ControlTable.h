// A window's controls by name, as both bindings keep them: one record per row of the layout, made
// by the binding. A name twice in the table, or a Click bound to what is not a button, is a fault of
// the program, found at start-up; asking for a missing control at run time is a Control error.
#pragma once

#include "Controls.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// `Record` keeps its layout row as `row`.
template <class Record> class ControlTable {
public:
    explicit ControlTable(const FormLayout& layout) : layout_(layout) {}

    Record& add(std::unique_ptr<Record> record) {
        const std::string_view name = record->row.name;
        auto [at, added] = records_.emplace(std::string(name), std::move(record));
        if (!added)
            throwDuplicateControl(layout_, name);
        return *at->second;
    }

    Record& find(std::string_view name, Kind kind) { return findControl(records_, name, kind); }

    // nullptr when there is no control of that name.
    Record* find(std::string_view name) const {
        auto found = records_.find(name);
        return found == records_.end() ? nullptr : found->second.get();
    }

    Record& button(std::string_view name) {
        Record* record = find(name);
        if (!record || record->row.kind != Kind::Button)
            throwNoButton(layout_, name);
        return *record;
    }

    // Every control in tab-index order, labels too (ties keep the table's order).
    std::vector<Record*> inTabIndexOrder() const {
        std::vector<Record*> records;
        for (const ControlRow* row : byTabIndex(layout_))
            if (Record* record = find(row->name))
                records.push_back(record);
        return records;
    }

private:
    const FormLayout& layout_;
    std::map<std::string, std::unique_ptr<Record>, std::less<>> records_;
};

} // namespace rt
