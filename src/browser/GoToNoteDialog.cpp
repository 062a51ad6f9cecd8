/*
 * Lets the user pick a note by typing part of its path. The constructor collects the paths once,
 * and each edit has the ranking choose and order those to list. The chosen row's text is the only
 * link back to the tree, so choose() resolves it as a path after the popup has closed.
 */
#include "browser/GoToNoteDialog.h"

#include "platform/QtText.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/TreePath.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

// Walks depth first and adds notes only; a folder contributes what is below it, not its own path.
void addNotePaths(const DocNode& folder, std::vector<std::u16string>& paths) {
    for (const DocNode* child = folder.firstChild; child; child = child->next) {
        if (child->isDocument())
            paths.push_back(child->treePath());
        else
            addNotePaths(*child, paths);
    }
}

std::vector<std::u16string> notePaths(const DocTree& tree) {
    std::vector<std::u16string> paths;
    if (tree.root())
        addNotePaths(*tree.root(), paths);
    return paths;
}

bool movesInList(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

GoToNoteDialog::GoToNoteDialog(QWidget* owner, DocTree& tree)
    : QDialog(owner), tree_(tree), ranking_(notePaths(tree)), field_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
    setWindowTitle(tr("Go to note"));
    field_->setPlaceholderText(tr("Part of a note's name"));
    field_->installEventFilter(this);
    list_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field_);
    layout->addWidget(list_);
    resize(420, 320);
    // textEdited reports typing but not setText(), so code that sets the field has to call rank()
    // itself.
    connect(field_, &QLineEdit::textEdited, this, &GoToNoteDialog::rank);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        // When nothing is listed there is no current item, and Enter leaves the popup open.
        if (list_->currentItem())
            accept();
    });
    rank();
}

DocNode* GoToNoteDialog::choose() {
    field_->setFocus();
    if (exec() != QDialog::Accepted || !list_->currentItem())
        return nullptr;
    return resolveTreePath(tree_.root(), platform::toU16String(list_->currentItem()->text()));
}

void GoToNoteDialog::rank() {
    list_->clear();
    for (size_t place : ranking_.rank(platform::toU16String(field_->text()), kShown))
        list_->addItem(platform::toQString(ranking_.path(place)));
    // clear() dropped the current item, so the best match is made current again for Enter to take.
    list_->setCurrentRow(0);
}

// The list's moving keys work from the field, which keeps the keyboard for typing.
bool GoToNoteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress &&
        movesInList(static_cast<QKeyEvent*>(event)->key())) {
        // The list takes no focus, so it is sent its own copy of the key, without modifiers so
        // that Shift or Ctrl don't alter the move.
        QKeyEvent copy(QEvent::KeyPress, static_cast<QKeyEvent*>(event)->key(), Qt::NoModifier);
        QCoreApplication::sendEvent(list_, &copy);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
