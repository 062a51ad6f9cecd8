#pragma once

struct DocNode;

// Told by DocTree before it destroys nodes (delete, rescan, rebuild), so that whoever keeps
// DocNode references (the history, the viewer) drops them while they can still be looked at.
class DocTreeListener {
public:
    // `top` and everything below it are about to be destroyed; DocNode::isInside tells whether
    // a node kept is one of them.
    virtual void subtreeWillBeDestroyed(const DocNode* top) = 0;

protected:
    ~DocTreeListener() = default;
};
