#pragma once

#include "browser/SearchAllDialog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class DocTree;
class QWidget;
struct DocNode;

// Search all notes and Go to note as one mode runs them; the mode says how it opens what the
// user chose. The search dialog is made at its first use and kept with its last search; it
// belongs to the mode, which hides it when it is hidden itself. The keys of the mode's Exit
// (Ctrl+Q) quit from either dialog as from the main window.
class SearchCommands {
public:
    using GoTo = std::function<void(DocNode* note)>;

    // The mode window, whose main window owns the dialogs; the tree outlives this object.
    // exitCommand names the mode's Exit, whose keys the dialogs take.
    SearchCommands(QWidget& modeWindow, DocTree& tree, SearchAllDialog::Open openFound, GoTo goTo,
                   uint16_t exitCommand);

    // Shows the search dialog; a text given is searched at once.
    void searchAll(std::optional<std::u16string> text = std::nullopt);
    // Runs the Go to note popup and goes to the note chosen.
    void goToNote();
    void hide();
    // The tree was read again, every note a new node: a search under way starts over on them.
    void treeReadAgain();

    // None until the first searchAll.
    SearchAllDialog* dialog() const { return dialog_; }

private:
    void addExitKeys(QWidget& dialog, const std::function<void()>& pressed) const;
    void exit() const;

    QWidget& modeWindow_;
    DocTree& tree_;
    SearchAllDialog::Open openFound_;
    GoTo goTo_;
    uint16_t exitCommand_;
    SearchAllDialog* dialog_ = nullptr; // a child of the main window
};
