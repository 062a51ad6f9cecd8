#pragma once

struct DocNode;

// Told by DocTree before it destroys nodes (delete, rescan, rebuild, a change from outside taken
// in), so that whoever keeps DocNode references (the history, the viewer) drops them while they
// can still be looked at.
class DocTreeListener {
public:
    // `top` and everything below it are about to be destroyed; DocNode::isInside tells whether
    // a node kept is one of them.
    virtual void subtreeWillBeDestroyed(const DocNode* top) = 0;
    // A scan is about to list this folder, whose contents the tree shows (a folder shown
    // elsewhere, or in a pseudo file system, is never listed), so that a watch can start first.
    virtual void folderWillBeListed(DocNode* /*folder*/) {}

protected:
    ~DocTreeListener() = default;
};
