#pragma once

#include <cstddef>

// The fixed sizes a note lives in. A slot's text is zero-terminated, so it holds at most
// kNoteMaxTextUnits units; a note file holds at most kNoteMaxBytes bytes, which keeps a plain
// note's text within a slot because every text unit takes at least one byte on disk.
constexpr size_t kNoteSlotUnits = 131072;
constexpr size_t kNoteMaxTextUnits = kNoteSlotUnits - 1;
constexpr size_t kNoteMaxBytes = 131072;
constexpr size_t kNotePathUnits = 257;
constexpr size_t kNoteMaxPathUnits = kNotePathUnits - 1;

// A password buffer holds 33 units with its terminator; the password dialog delivers at most 31.
constexpr size_t kPasswordUnits = 33;
constexpr size_t kMaxPasswordUnits = kPasswordUnits - 1;
constexpr size_t kMaxEnteredPasswordUnits = 31;
