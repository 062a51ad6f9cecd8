/*
 * Runs the two note-finding commands against one tree, with dialogs owned by the mode window's
 * top-level window, and hands the chosen note to the mode's callbacks.
 */
#include "browser/SearchCommands.h"

#include "browser/GoToNoteDialog.h"

#include <QWidget>

SearchCommands::SearchCommands(QWidget& modeWindow, DocTree& tree, SearchAllDialog::Open openFound,
                               GoTo goTo)
    : modeWindow_(modeWindow), tree_(tree), openFound_(std::move(openFound)),
      goTo_(std::move(goTo)) {}

void SearchCommands::searchAll(std::optional<std::u16string> text) {
    if (!dialog_)
        dialog_ = new SearchAllDialog(modeWindow_.window(), tree_, openFound_);
    dialog_->showFor(std::move(text));
}

void SearchCommands::goToNote() {
    GoToNoteDialog popup(modeWindow_.window(), tree_);
    if (DocNode* note = popup.choose())
        goTo_(note);
}

void SearchCommands::hide() {
    if (dialog_)
        dialog_->hide();
}

void SearchCommands::treeReadAgain() {
    // A finished search is left alone: its rows hold tree paths, looked up only on opening.
    if (dialog_ && dialog_->searching())
        dialog_->startSearch();
}
