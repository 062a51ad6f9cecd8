#pragma once

#include <string>

struct StoreResult;

// What the user is told when the settings file is not written: whole sentences naming the file
// and the reason, in the user's language.

// At start: the file will not be written, and the program runs on the default settings.
std::u16string settingsRefusedText(const StoreResult& result);
// After a save that wrote nothing.
std::u16string settingsNotSavedText(const StoreResult& result);
