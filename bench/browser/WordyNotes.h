#pragma once

#include "LargeMemo.h"

// The large memo the searches that list every match read: 100,000 notes of 2.1 to 5.6 KB (about
// 385 MB) in 2,000 folders, of the meeting notes' lines in English and Korean, made once per
// run.
namespace wordy {

// Found in no note.
inline constexpr char kNowhere[] = "zebra crossing";
// Each held by one note only: the note in the middle of the tree, and its last note.
inline constexpr char kInTheMiddle[] = "quartermaster";
inline constexpr char kInTheLast[] = "lighthouse keeper";

const LargeMemo& notes();

} // namespace wordy
