#pragma once

#include "platform/UserText.h"

#include <string>
#include <string_view>

enum class NoteFormat;

namespace platform {
struct FileWriteResult;
}

// What the editor tells the user when a save failed, for a result of writeNote other than
// NOTE_OK: why, and what to do about it. A note too large to save says by how many bytes, so
// the user knows how much to cut; a note that cannot be encrypted in the seed's format because
// it ends in U+0000 says so.
std::u16string saveFailureText(int writeResult, const platform::FileWriteResult& failure,
                               std::u16string_view text, std::u16string_view password,
                               NoteFormat format);

// A save of a text that belongs to no note file (the editor shown at start-up without a note).
inline constexpr platform::UserText kSaveWithoutFileText =
    QV_TRANSLATE_NOOP("SaveFailure", "The text was not saved: it belongs to no note file. Open a "
                                     "note from the tree to edit and save it.");
