// The two fixed tables of seven-digit student IDs that the ID list viewers list.
#pragma once

#include "Array.h"
#include "Checked.h"

#include <array>
#include <cstdint>
#include <span>

namespace idlists {

using IdTable = std::array<std::int32_t, 10>;

inline constexpr IdTable tableA{1588897, 8578266, 3692159, 5023360, 6395843,
                                1444525, 9652183, 7946162, 9632580, 5236692};

inline constexpr IdTable tableB{1239080, 5023360, 8544525, 6395843, 1588897,
                                3692159, 7826614, 9652183, 7946162, 9632580};

// Stores the table from the array's lower bound upwards; the array must hold exactly as many elements.
void fill(rt::Array<rt::Long>& ids, std::span<const std::int32_t> table);

} // namespace idlists
