#pragma once

#include "platform/MessageBox.h"

#include <string>

class DocTree;
struct DocNode;

// A node kept across a wait that runs the event loop (a question, a password prompt, a look for
// links): meanwhile the tree may destroy nodes and make them anew (another program deleted or
// renamed a file, a refresh read the folder again), so the node is kept by its path and found
// again after the wait instead of being used at its old address.
class HeldNode {
public:
    // Told when the note or folder went while the user was asked.
    static constexpr platform::UserText kNoteGoneText = QV_TRANSLATE_NOOP(
        "HeldNode", "The note is no longer there: it was deleted or renamed meanwhile.");
    static constexpr platform::UserText kFolderGoneText = QV_TRANSLATE_NOOP(
        "HeldNode", "The folder is no longer there: it was deleted or renamed meanwhile.");

    HeldNode(const DocTree& tree, const DocNode& node);

    // The node of the same kind at the path now, or nullptr.
    DocNode* find() const;
    // As find(); when there is none, the user is told it went.
    DocNode* findOrTell(platform::Owner owner) const;
    // Tells the user the note (or the folder) went while they were asked.
    static void tellGone(platform::Owner owner, bool document);

    const std::u16string& path() const { return path_; }

private:
    const DocTree& tree_;
    std::u16string path_;
    bool document_;
};
