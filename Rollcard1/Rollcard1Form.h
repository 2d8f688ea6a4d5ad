// The plain ID list's window: the shared shape with a narrow list box, and its two clicks.
#pragma once

#include "IdListForm.h"
#include "Rollcard1.h"

namespace rollcard1 {

inline constexpr auto controls =
    idlists::controls({.left = 1200, .top = 1440, .width = 2295, .height = 1035});
inline constexpr rt::FormLayout form = idlists::form("frmRollcard1", "Rollcard", controls);
inline constexpr auto& clicks = idlists::clicks<Rollcard1>;

} // namespace rollcard1
