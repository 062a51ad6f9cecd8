#pragma once

#include <string>
#include <string_view>

// What the editor says when another program changed the open note's file, the note named by its
// file name. The questions say what each button does.

// Before a save: the file changed (or appeared where it was gone). Yes saves over it, No opens
// the other version, Cancel goes back to editing.
std::u16string saveOverChangeQuestion(std::u16string_view name, bool appeared);
// Before a save: the file is gone. OK saves it there again.
std::u16string saveOverVanishedQuestion(std::u16string_view name);
// Over unsaved edits, the file changed: Yes opens the other version, No keeps the edits.
std::u16string reloadOverEditsQuestion(std::u16string_view name);
// The file is gone; the text stays.
std::u16string vanishedText(std::u16string_view name);
// The file cannot be read as it is now (unreadable, or encrypted with a password not in force);
// the text stays.
std::u16string unreadableText(std::u16string_view name, bool encrypted);
