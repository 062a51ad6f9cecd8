#pragma once

#include "browser/PaneRect.h"
#include "shell/WikiMode.h"

class Config;
class DocBuffer;
class DocTree;
class QWidget;

// What the panes of a mode window share: the folder tree and the viewer are each one child
// window of the mode window (the pane is its window), placed in the rectangle the mode's
// layout gives it, with references to the shared objects and the notifications the mode passes
// on to them. Focus is the window's own.
class PaneWindow {
public:
    explicit PaneWindow(QWidget& window) : window_(window) {}
    virtual ~PaneWindow() = default;
    PaneWindow(const PaneWindow&) = delete;
    PaneWindow& operator=(const PaneWindow&) = delete;

    // Keeps the shared objects; a pane that needs more takes it in its own init.
    void init(Config& config, DocTree& tree, DocBuffer& document);

    // The rectangle last given, in the mode window.
    const PaneRect& paneRect() const { return rect_; }
    // Stores the rectangle only.
    void setPaneRect(const PaneRect& rect) { rect_ = rect; }
    // Stores the rectangle and places the window there; an empty rectangle hides it.
    void moveTo(const PaneRect& rect);

    // A notification the mode routed here by the pane's control id.
    virtual int onNotify(const WikiMode::Notification& notification) = 0;

protected:
    Config* config_ = nullptr;
    DocTree* tree_ = nullptr;
    DocBuffer* document_ = nullptr;

private:
    QWidget& window_;
    PaneRect rect_;
};
