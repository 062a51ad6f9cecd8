#pragma once

#include "platform/DialogUnits.h"

#include <vector>

// The screen's pixels per inch, which turn point sizes into pixels (mulDiv by 72). Read from the
// primary screen, so they are known before any window exists; 96 when there is no screen (no
// application object yet) and on the offscreen platform.
namespace platform {

inline constexpr int kDefaultDpi = 96;

int logicalDpiX();
int logicalDpiY();

// The area of each screen that windows may take (without panels and docks), in the desktop's
// pixels; none without an application object.
std::vector<PixelRect> availableScreenAreas();

} // namespace platform
