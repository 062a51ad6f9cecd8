#pragma once

#include "platform/DialogUnits.h"

#include <optional>
#include <span>

class SettingsStore;

namespace platform {

// The main window's place, kept beside the settings in the user's store under a key of its own,
// so that the settings record never sees it.
inline constexpr char16_t kWindowKey[] = u"\\Software\\Harrowfin Quorvane\\window";

// Where the main window was when it last closed: its place and size when not maximised (the
// frame's top left corner, the size inside the frame, in screen pixels) and whether it was
// maximised.
struct WindowPlacement {
    PixelRect normal;
    bool maximized = false;

    // The saved placement; nullopt when there is none or a value of it is missing, of another
    // kind or out of any screen's reach (a hand edit, a damaged file), so that the window then
    // opens as on a first start.
    static std::optional<WindowPlacement> load(SettingsStore& store);
    // False when the store could not be written.
    bool save(SettingsStore& store) const;

    // The placement on the screens there are now, given by their available areas: on the one
    // it overlaps most, or the nearest when it overlaps none (a screen that has gone), no larger
    // than that area and wholly inside it. Unchanged without screens.
    WindowPlacement onScreens(std::span<const PixelRect> screens) const;

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace platform
