#pragma once

#include "editor/LinkCompletion.h"

#include <QListWidget>

#include <functional>
#include <optional>
#include <string>

class EditBox;
class QKeyEvent;

// The notes the edit box offers while a link's target is typed: at most ten, best first, in a
// list below the caret. It never has the keyboard: while it is shown the edit box hands it the
// keys that choose (Up, Down, Page Up, Page Down, Enter, Tab, Escape), and every other key goes
// to the text, after which the list follows what was typed. Enter, Tab or a click puts the
// chosen target in and closes the link, as one undo step; Escape closes the list until the text
// changes.
class LinkCompleter : public QListWidget {
    Q_OBJECT

public:
    static constexpr size_t kMaxShown = 10;
    // The targets of the memo tree as the open note's links name them, taken when a link's
    // target starts being typed.
    using TargetsSource = std::function<linkcompletion::LinkTargets()>;

    LinkCompleter(EditBox& box, TargetsSource source);

    // The text (`edited`) or the caret changed: shown with the matches while a link's target is
    // typed, else hidden. Only typing offers targets: a caret moved into a link by the arrows or
    // the mouse shows nothing, and a list shown goes once the caret moves without typing, so
    // that the list never takes the keys of someone moving through the text.
    void follow(bool edited);
    // A key pressed while shown: true when it was the list's.
    bool takeKey(const QKeyEvent& key);
    static bool isListKey(const QKeyEvent& key);

private:
    void choose(int row);
    void place();

    EditBox& box_;
    TargetsSource source_;
    std::optional<linkcompletion::LinkTargets> targets_; // while a target is typed
    std::optional<std::u16string> dismissedLine_;        // Escape on this line's text
    size_t shownAt_ = 0;                                 // the caret the list was shown for
    bool choosing_ = false; // the chosen target going in: the caret moves, the list stays hidden
};
