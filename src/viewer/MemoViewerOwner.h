#pragma once

#include "platform/UserText.h"

#include <string_view>

struct DocNode;

// The editor mode as its viewer sees it. In the editor's viewer a tap on a link opens the linked
// note through the history, a sideways swipe moves through the history, and the note-change
// animation runs while animating is set (the viewer sets it when the animation starts and
// clears it at the paint that ends it). Link taps and swipes are ignored while it is set.
class MemoViewerOwner {
public:
    // What a move says when the history has no note that way.
    static constexpr platform::UserText kNoNextNote =
        QV_TRANSLATE_NOOP("MemoViewerOwner", "There is no next note.");
    static constexpr platform::UserText kNoPreviousNote =
        QV_TRANSLATE_NOOP("MemoViewerOwner", "There is no previous note.");

    // Moves to the next or previous note of the history and opens it; false when there is
    // none.
    virtual bool moveNextDocument() = 0;
    virtual bool movePrevDocument() = 0;
    // Makes the note a link names when it does not exist yet: the browser's createFileByPath,
    // with the tree path of the shown note's folder as the base. nullptr when it cannot.
    virtual DocNode* createFileByPath(std::u16string_view base, std::u16string_view target) = 0;

    bool animating = false;

protected:
    ~MemoViewerOwner() = default;
};
