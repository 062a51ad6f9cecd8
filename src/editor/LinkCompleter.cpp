/*
 * Drives the popup list that completes a link's target in the edit box. On each text or caret
 * change follow() reads the caret's line, asks typedTarget() whether a target is being typed, and
 * fills, places or hides the list. takeKey() moves the current row or ends in choose(), which
 * works out the line again and puts the target in through the box. The target set is fetched once
 * per typed target and dropped when the caret leaves it or a choice is made.
 */
#include "editor/LinkCompleter.h"

#include "editor/EditBox.h"
#include "platform/QtText.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>

LinkCompleter::LinkCompleter(EditBox& box, TargetsSource source)
    : QListWidget(box.viewport()), box_(box), source_(std::move(source)) {
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(row(item)); });
}

void LinkCompleter::follow(bool edited) {
    // The replacement made by choose() changes text and caret itself; reacting to it would open
    // the list again.
    if (choosing_)
        return;
    std::optional<EditBox::CaretLine> line = box_.caretLine();
    std::optional<linkcompletion::TypedTarget> typed;
    if (line)
        typed = linkcompletion::typedTarget(line->text, line->caret);
    // Leaving the target also forgets an Escape, so coming back to the same text and typing offers
    // targets again.
    if (!typed) {
        targets_.reset();
        dismissedLine_.reset();
        hide();
        return;
    }
    const size_t caret = line->start + line->caret;
    // A caret report for the position the list was shown at leaves it open; a different position
    // closes it.
    if (!edited) {
        if (caret != shownAt_)
            hide();
        return;
    }
    if (dismissedLine_ == line->text)
        return;
    dismissedLine_.reset();
    // Built at the first edit in a target and kept for the following ones, so later keystrokes
    // only narrow the matches.
    if (!targets_)
        targets_ = source_();
    const std::u16string_view what =
        std::u16string_view(line->text).substr(typed->start, typed->caret - typed->start);
    std::vector<std::u16string> found = targets_->matching(what, kMaxShown);
    if (found.empty()) {
        hide();
        return;
    }
    clear();
    for (const std::u16string& target : found)
        addItem(platform::toQString(target));
    setCurrentRow(0);
    // Needs the rows already added, since the size is measured from them.
    place();
    show();
    shownAt_ = caret;
}

bool LinkCompleter::isListKey(const QKeyEvent& key) {
    // Enter on the number pad carries KeypadModifier and still counts; with Shift, Ctrl or Alt the
    // key goes to the text.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool LinkCompleter::takeKey(const QKeyEvent& key) {
    if (!isVisible() || !isListKey(key))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
        setCurrentRow(std::max(currentRow() - 1, 0));
        break;
    case Qt::Key_Down:
        setCurrentRow(std::min(currentRow() + 1, count() - 1));
        break;
    case Qt::Key_PageUp:
        setCurrentRow(0);
        break;
    case Qt::Key_PageDown:
        setCurrentRow(count() - 1);
        break;
    case Qt::Key_Escape:
        // Keeps the whole line's text, so the list stays closed until an edit makes the line
        // differ.
        if (std::optional<EditBox::CaretLine> line = box_.caretLine())
            dismissedLine_ = line->text;
        hide();
        break;
    // Return, Enter and Tab are what is left, since isListKey() let nothing else through.
    default:
        choose(currentRow());
        break;
    }
    return true;
}

// What was typed becomes the target, and the link is closed.
void LinkCompleter::choose(int row) {
    std::optional<EditBox::CaretLine> line = box_.caretLine();
    QListWidgetItem* chosen = item(row);
    hide();
    targets_.reset();
    if (!line || !chosen)
        return;
    std::optional<linkcompletion::TypedTarget> typed =
        linkcompletion::typedTarget(line->text, line->caret);
    if (!typed)
        return;
    // With "see [[Wel" and the caret at 9, units 6 to 9 become "Welcome.txt]]" and the caret lands
    // at 6 + 13 = 19. Edit positions count from the line's start, so line->start is added below.
    linkcompletion::Edit edit =
        linkcompletion::completionEdit(line->text, *typed, platform::toU16String(chosen->text()));
    QScopedValueRollback choosing(choosing_, true);
    // Declared after the rollback, so the undo step ends while choosing_ is still set.
    EditControl::Step step(box_);
    box_.setSelection(line->start + edit.from, line->start + edit.to);
    if (box_.replaceSelection(edit.text))
        box_.setSelection(line->start + edit.caret, line->start + edit.caret);
}

// Below the caret, or above it when the box has no room below.
void LinkCompleter::place() {
    const int rows = std::min(count(), int(kMaxShown));
    const int height = rows * sizeHintForRow(0) + 2 * frameWidth();
    const int width =
        std::min(sizeHintForColumn(0) + 2 * frameWidth() + 8, box_.viewport()->width());
    const QRect caret = box_.cursorRect();
    int top = caret.bottom() + 1;
    // In a box 200 high, a list of 100 under a caret spanning 150 to 165 would reach 266, so it
    // goes to 150 - 100 = 50. When neither side has room it stays below.
    if (top + height > box_.viewport()->height() && caret.top() - height >= 0)
        top = caret.top() - height;
    const int left = std::clamp(caret.left(), 0, std::max(0, box_.viewport()->width() - width));
    setGeometry(left, top, width, height);
    raise();
}
