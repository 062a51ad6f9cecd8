#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class PatternExpander;

// An inserted date, time or macro holds this many units with its terminator.
inline constexpr size_t kMacroTextUnits = 64;

// What Insert Date, Insert Time and Insert macro put into the note: the pattern expanded with
// the note's folder name for [FOLDER] (none: the empty text), at most kMacroTextUnits - 1 units,
// cut on a character boundary.
std::u16string macroInsertText(const PatternExpander& expander, std::u16string_view pattern,
                               std::optional<std::u16string_view> folder);
