// The lines a list box of a window holds now, in order.
#pragma once

#include "Form.h"

#include <string>
#include <vector>

inline std::vector<std::string> listLines(rt::ListBox& list) {
    std::vector<std::string> out;
    for (int row = 0; row < list.count(); ++row)
        out.push_back(list.item(row));
    return out;
}
