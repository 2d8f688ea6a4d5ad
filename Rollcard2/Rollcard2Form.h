// The numbered ID table's window: frmRollcard2, the shared shape with a wide list box, and its two clicks.
#pragma once

#include "IdListForm.h"
#include "Rollcard2.h"

namespace rollcard2 {

inline constexpr const rt::FormLayout& form = idlists::frmRollcard2;
inline constexpr auto& clicks = idlists::clicks<Rollcard2>;

} // namespace rollcard2
