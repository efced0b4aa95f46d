#pragma once
#include <vector>

#include "base/ScreenPlacement.h"

// The screens as Windows has them now.

// The work area of every monitor: the monitor less its task bars.
std::vector<ScreenRect> MonitorWorkAreas();
