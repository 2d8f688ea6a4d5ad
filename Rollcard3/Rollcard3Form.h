// The before-and-after list's window: the numbered table's frmRollcard2 as it stands, and its two clicks.
#pragma once

#include "IdListForm.h"
#include "Rollcard3.h"

namespace rollcard3 {

inline constexpr const rt::FormLayout& form = idlists::frmRollcard2;
inline constexpr auto& clicks = idlists::clicks<Rollcard3>;

} // namespace rollcard3
