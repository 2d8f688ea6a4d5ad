// The before-and-after list's window: the same name, caption and list box as the numbered table's.
#pragma once

#include "IdListForm.h"
#include "Rollcard3.h"

namespace rollcard3 {

inline constexpr auto controls = idlists::controls({.left = 840, .top = 1440, .width = 3015, .height = 1035});
inline constexpr rt::FormSpec form = idlists::form("frmRollcard2", "Rollcard 2", controls);
inline constexpr auto& clicks = idlists::clicks<Rollcard3>;

} // namespace rollcard3
