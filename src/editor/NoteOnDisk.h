#pragma once

#include "notefile/DiskState.h"

// What the editor knows of its note's file, and the rules for a change another program made to
// it. Two states are kept:
//   known: the file as last read or written here, or as the user last chose to take it (keeping
//          the text here over the other version, or told the file was gone): what a save may
//          replace without asking;
//   seen:  the file as last looked at and dealt with, so that one change is raised once.
class NoteOnDisk {
public:
    // What a save would do to the file as it is now.
    enum class Conflict {
        None,     // replaces what is known: nothing of another program's is lost
        Changed,  // another program changed the file (or it cannot be read now)
        Vanished, // the file was deleted or moved away
        Appeared, // a file is there again where it was gone
    };
    // What another program did to the file since it was last seen.
    enum class Change {
        None,       // nothing new (or it is back to what is known)
        Changed,    // new contents: to be read again, or asked about over unsaved edits
        Vanished,   // deleted or moved away
        Unreadable, // there, but not readable as a note now
    };

    // The file was read or written here, or the user chose to keep the text here over the file
    // as it is now (or was told it is gone).
    void remember(const DiskState& state);

    // Whether a look at the file's size and time shows nothing new since it was seen; then it
    // need not be read.
    bool unchangedSince(const DiskState& look) const { return seen_.sameStamp(look); }
    // Before a save, with the file read now. The file counts as seen.
    Conflict conflictWith(const DiskState& now);
    // After another program may have changed the file, with it read now. The file counts as seen,
    // so the same change is never raised again.
    Change changeTo(const DiskState& now);

    const DiskState& known() const { return known_; }

private:
    DiskState known_;
    DiskState seen_;
};
