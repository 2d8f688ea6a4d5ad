// The numbered ID table's window: the shared shape with a wide list box, and its two clicks.
#pragma once

#include "IdListForm.h"
#include "Rollcard2.h"

namespace rollcard2 {

inline constexpr auto controls = idlists::controls({.left = 840, .top = 1440, .width = 3015, .height = 1035});
inline constexpr rt::FormSpec form = idlists::form("frmRollcard2", "Rollcard 2", controls);
inline constexpr auto& clicks = idlists::clicks<Rollcard2>;

} // namespace rollcard2
