#include "browser/SearchCommands.h"

#include "browser/GoToNoteDialog.h"
#include "resources/MenuKeys.h"

#include <QShortcut>
#include <QWidget>

SearchCommands::SearchCommands(QWidget& modeWindow, DocTree& tree, SearchAllDialog::Open openFound,
                               GoTo goTo, uint16_t exitCommand)
    : modeWindow_(modeWindow), tree_(tree), openFound_(std::move(openFound)),
      goTo_(std::move(goTo)), exitCommand_(exitCommand) {}

void SearchCommands::searchAll(std::optional<std::u16string> text) {
    if (!dialog_) {
        dialog_ = new SearchAllDialog(modeWindow_.window(), tree_, openFound_);
        addExitKeys(*dialog_, [this] { exit(); });
    }
    dialog_->showFor(std::move(text));
}

// Exit runs once the popup's own event loop has ended.
void SearchCommands::goToNote() {
    GoToNoteDialog popup(modeWindow_.window(), tree_);
    bool exiting = false;
    addExitKeys(popup, [&] {
        exiting = true;
        popup.reject();
    });
    DocNode* note = popup.choose();
    if (exiting)
        exit();
    else if (note)
        goTo_(note);
}

// The main window's keys do not reach a window of its own. Closing the main window runs the
// Exit of the menu it shows, as its own keys would.
void SearchCommands::addExitKeys(QWidget& dialog, const std::function<void()>& pressed) const {
    auto* keys = new QShortcut(&dialog);
    keys->setKeys(res::loadShortcuts(exitCommand_));
    QObject::connect(keys, &QShortcut::activated, &dialog, pressed);
}

void SearchCommands::exit() const {
    modeWindow_.window()->close();
}

void SearchCommands::hide() {
    if (dialog_)
        dialog_->hide();
}

void SearchCommands::treeReadAgain() {
    if (dialog_ && dialog_->searching())
        dialog_->startSearch();
}
