#pragma once

#include <cstdint>

namespace platform {

// How the windows present themselves, chosen at start by the HandheldLook setting: the
// desktop's way (a menu bar, the window manager's title, dialogs with OK and Cancel) or the
// handheld's (a title strip with ok, two soft keys, dialogs covering the window).
enum class Look : uint8_t { Desktop, Handheld };

} // namespace platform
