// What a screen reader is told a command did: the window read into the core's WindowState, whose
// sentences the core decides (Outcome.h).
#pragma once

#include "Outcome.h"

#include <vector>

class QWidget;

namespace rt {

class PrintedPage;

// `controls`: the window's lists and labels in the core's outcomeOrder().
WindowState readOutcome(const std::vector<QWidget*>& controls, const PrintedPage& page);

} // namespace rt
