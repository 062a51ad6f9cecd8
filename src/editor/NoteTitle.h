#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The main window's title holds this many units with its terminator.
inline constexpr size_t kTitleUnits = 60;

// The main window's title while the editor shows a note: "Quorvane-" and the note's file name,
// "Quorvane-* " and the name while the note has unsaved edits. Without a name (the editor shown
// at start-up with no note) it is "Quorvane", or "Quorvane-*" with edits. A title longer than
// kTitleUnits - 1 units is cut on a character boundary.
std::u16string noteTitle(std::u16string_view name, bool modified);
