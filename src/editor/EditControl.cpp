/*
 * Checks a replacement against the note's limit before the caller changes the text.
 */
#include "editor/EditControl.h"

#include "notefile/NoteLimits.h"

#include <algorithm>

bool EditControl::fits(size_t removed, size_t added) {
    // The cap keeps this unsigned subtraction from wrapping when removed exceeds the length.
    size_t kept = length() - std::min(removed, length());
    if (added <= kNoteMaxTextUnits && kept <= kNoteMaxTextUnits - added)
        return true;
    reportLimit();
    return false;
}
