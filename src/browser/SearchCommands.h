#pragma once

#include "browser/SearchAllDialog.h"

#include <functional>
#include <optional>
#include <string>

class DocTree;
class QWidget;
struct DocNode;

// Search all notes and Go to note as one mode runs them; the mode says how it opens what the
// user chose. The search dialog is made at its first use and kept with its last search; it
// belongs to the mode, which hides it when it is hidden itself.
class SearchCommands {
public:
    using GoTo = std::function<void(DocNode* note)>;

    // The mode window, whose main window owns the dialogs; the tree outlives this object.
    SearchCommands(QWidget& modeWindow, DocTree& tree, SearchAllDialog::Open openFound, GoTo goTo);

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
    QWidget& modeWindow_;
    DocTree& tree_;
    SearchAllDialog::Open openFound_;
    GoTo goTo_;
    SearchAllDialog* dialog_ = nullptr; // a child of the main window
};
