/*
 * Compares fresh looks at the note's file with the two remembered states. Only remember() moves
 * known_; both comparisons move seen_, whatever their answer.
 */
#include "editor/NoteOnDisk.h"

void NoteOnDisk::remember(const DiskState& state) {
    known_ = state;
    seen_ = state;
}

NoteOnDisk::Conflict NoteOnDisk::conflictWith(const DiskState& now) {
    seen_ = now;
    if (known_.sameContent(now))
        return Conflict::None;
    if (now.presence == DiskState::Presence::Missing)
        return Conflict::Vanished;
    // An unreadable file gets past the test above, so it is Appeared if the known file was missing
    // and Changed otherwise.
    if (known_.presence == DiskState::Presence::Missing)
        return Conflict::Appeared;
    return Conflict::Changed;
}

NoteOnDisk::Change NoteOnDisk::changeTo(const DiskState& now) {
    // Must be compared before seen_ is overwritten, or every change would look already seen.
    const bool seenBefore = seen_.sameContent(now);
    seen_ = now;
    if (seenBefore || known_.sameContent(now))
        return Change::None;
    switch (now.presence) {
    case DiskState::Presence::Missing:
        return Change::Vanished;
    case DiskState::Presence::Unreadable:
        return Change::Unreadable;
    case DiskState::Presence::Present:
        break;
    }
    return Change::Changed;
}
