/*
 * Builds the messages shown when the open note's file was changed, removed or made unreadable by
 * another program. Each function picks a fixed text under the "DiskChangeText" context and hands
 * it to translated() with the name for its %1. Nothing here touches the disk, shows a dialog or
 * keeps state: the caller decides which case holds and acts on the answer, so the button meanings
 * spelled out in a text must match what the caller does.
 */
#include "editor/DiskChangeText.h"

#include "platform/UserText.h"

using platform::translated;

// appeared changes only the opening sentence: with name "a.txt" and true it begins "a.txt" was
// gone, with false "a.txt" was changed on disk. The Yes, No and Cancel lines are the same in both,
// so one handling of the answers fits either; keep them in step.
std::u16string saveOverChangeQuestion(std::u16string_view name, bool appeared) {
    return appeared
               ? translated(QV_TRANSLATE_NOOP(
                                "DiskChangeText",
                                "\"%1\" was gone, and another program has made a file of that "
                                "name since.\n\nYes: save, replacing the other version.\nNo: keep "
                                "the other version and open it (the unsaved edits here are "
                                "lost).\nCancel: go back to editing."),
                            {name})
               : translated(QV_TRANSLATE_NOOP(
                                "DiskChangeText",
                                "\"%1\" was changed on disk by another program since it was "
                                "opened here.\n\nYes: save, replacing the other version.\nNo: "
                                "keep the other version and open it (the unsaved edits here are "
                                "lost).\nCancel: go back to editing."),
                            {name});
}

// Offers no No, since there is no other version to open.
std::u16string saveOverVanishedQuestion(std::u16string_view name) {
    return translated(QV_TRANSLATE_NOOP("DiskChangeText",
                                        "\"%1\" was deleted or moved by another program since it "
                                        "was opened here.\n\nOK: save it there again.\nCancel: "
                                        "go back to editing."),
                      {name});
}

// There is no Cancel: No already leaves the edits as they are, and the other version is lost only
// by a later save.
std::u16string reloadOverEditsQuestion(std::u16string_view name) {
    return translated(QV_TRANSLATE_NOOP("DiskChangeText",
                                        "\"%1\" was changed on disk by another program.\n\nYes: "
                                        "open the other version (the unsaved edits here are "
                                        "lost).\nNo: keep the edits (saving them replaces the "
                                        "other version)."),
                      {name});
}

// A statement, not a question, so it names no buttons.
std::u16string vanishedText(std::u16string_view name) {
    return translated(QV_TRANSLATE_NOOP("DiskChangeText",
                                        "\"%1\" was deleted or moved by another program. Its "
                                        "text stays here; saving it writes the file again."),
                      {name});
}

// encrypted only selects the reason given. Both texts promise that saving asks first, which the
// save path has to honour.
std::u16string unreadableText(std::u16string_view name, bool encrypted) {
    return encrypted
               ? translated(QV_TRANSLATE_NOOP("DiskChangeText",
                                              "\"%1\" was changed by another program and is now "
                                              "encrypted with a password other than the one in "
                                              "force here. The text here is kept; saving it asks "
                                              "before it replaces that file."),
                            {name})
               : translated(QV_TRANSLATE_NOOP("DiskChangeText",
                                              "\"%1\" was changed by another program and cannot "
                                              "be read as a note now. The text here is kept; "
                                              "saving it asks before it replaces that file."),
                            {name});
}
