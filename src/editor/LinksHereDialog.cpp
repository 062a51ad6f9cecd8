/*
 * Finds the notes that link to a given note, lets the user pick one and returns its node.
 * chooseNoteLinkingHere() runs the search, turns the nodes found into tree paths, shows them in
 * the modal dialog and resolves the chosen path against the tree again. Paths, not node pointers,
 * cross the dialog's wait, because the tree may change during it.
 */
#include "editor/LinksHereDialog.h"

#include "browser/BacklinkSearch.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "resources/Captions.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "store/HeldNode.h"
#include "viewer/TreePath.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

LinksHereDialog::LinksHereDialog(QWidget* owner, std::u16string_view noteName,
                                 const std::vector<std::u16string>& treePaths)
    : QDialog(owner), list_(new QListWidget(this)) {
    setWindowTitle(tr("What links here"));
    auto* layout = new QVBoxLayout(this);
    // tr() fills in %n from the count and picks the plural form; %1 is left for arg() to replace
    // with the name.
    layout->addWidget(new QLabel(tr("%n note(s) link to “%1”:", nullptr, int(treePaths.size()))
                                     .arg(platform::toQString(noteName))));
    for (const std::u16string& path : treePaths)
        list_->addItem(platform::toQString(path));
    // Gives Enter a row to act on at once, without a first arrow key.
    list_->setCurrentRow(0);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Open)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    list_->setFocus();
}

std::optional<std::u16string> LinksHereDialog::choose() {
    // Accepting with no current row counts as no choice.
    if (exec() != QDialog::Accepted || !list_->currentItem())
        return std::nullopt;
    // The row's text is the tree path itself and is what the caller looks up, so a shortened or
    // decorated row would no longer resolve.
    return platform::toU16String(list_->currentItem()->text());
}

DocNode* chooseNoteLinkingHere(QWidget& modeWindow, DocTree& tree, const FontSet& fonts,
                               const DocNode& note) {
    std::optional<std::vector<DocNode*>> linking =
        BacklinkSearch(modeWindow, tree, fonts).run(note);
    // No value means the search was stopped, which ends the command silently; an empty list means
    // it finished without a match, and that is told to the user.
    if (!linking)
        return nullptr;
    if (linking->empty()) {
        platform::messageBox(
            &modeWindow,
            platform::translated(QV_TRANSLATE_NOOP("LinksHereDialog", "No note links to “%1”."),
                                 {note.name()}),
            res::kCaptionInformation, platform::MB_OK | platform::MB_ICONINFORMATION);
        return nullptr;
    }
    std::vector<std::u16string> paths;
    for (const DocNode* linkingNote : *linking)
        paths.push_back(linkingNote->treePath());
    LinksHereDialog dialog(modeWindow.window(), note.name(), paths);
    std::optional<std::u16string> chosen = dialog.choose();
    if (!chosen)
        return nullptr;
    // Looked up after the list's wait, which another program's deletion may outlast.
    DocNode* found = resolveTreePath(tree.root(), *chosen);
    // The path no longer leads to a note, so the user is told and the null result leaves the
    // caller with nothing to open.
    if (!found)
        HeldNode::tellGone(&modeWindow, true);
    return found;
}
