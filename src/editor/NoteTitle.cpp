/*
 * Builds the window title from a fixed prefix, an edit mark and the note's name.
 */
#include "editor/NoteTitle.h"

#include "editor/TextCut.h"

namespace {

constexpr std::u16string_view kProgram = u"Quorvane";
constexpr std::u16string_view kNamed = u"Quorvane-";
constexpr std::u16string_view kNamedModified = u"Quorvane-* ";
constexpr std::u16string_view kModified = u"Quorvane-*";

} // namespace

std::u16string noteTitle(std::u16string_view name, bool modified) {
    if (name.empty())
        return std::u16string(modified ? kModified : kProgram);
    std::u16string title(modified ? kNamedModified : kNamed);
    title += name;
    // With 59 units to fill, the 11-unit modified prefix leaves 48 for the name and the 9-unit
    // plain one leaves 50.
    return std::u16string(cutAtCharacter(title, kTitleUnits - 1));
}
