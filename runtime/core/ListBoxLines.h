// The lines of a list box as both bindings keep them: UTF-8, in the order added, and how often the
// list has been emptied (a list filled anew is told whole). The binding draws from these lines.
#pragma once

#include "Controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ListBoxLines {
public:
    void append(std::string_view line) { lines_.emplace_back(line); }
    void clear() {
        lines_.clear();
        ++clears_;
    }
    int count() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    int clears() const { return clears_; }
    // A row that is not there is a Control error.
    const std::string& at(int row) const {
        if (row < 0 || row >= count())
            throwNoListLine(row);
        return lines_[static_cast<std::size_t>(row)];
    }
    // For a row the binding knows is there (one it is drawing).
    const std::string& operator[](int row) const { return lines_[static_cast<std::size_t>(row)]; }

private:
    std::vector<std::string> lines_;
    int clears_ = 0;
};

} // namespace rt
