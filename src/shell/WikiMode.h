#pragma once

#include <cstdint>

class Config;
class DocBuffer;
class DocTree;
class QPainter;
class QWidget;
class Shell;

// One of the two modes that take turns in the main window (the browser and the editor). A mode
// owns a child window covering the main window's client area; the shell drives it through
// these operations and never needs to know which mode it is.
//
// Calling order at start-up, for each mode: createWindow, init, setVisible(false); then
// setVisible(true) on the mode shown first. The others come from the mode window's events
// (paint, size), from the shell's command routing and from the mode's own panes.
class WikiMode {
public:
    // What a child control reports (the device's notification header): who and what happened.
    // Controls that tell more derive from it.
    struct Notification {
        uint16_t idFrom = 0;
        int code = 0;
    };

    // The result of onCommand for a command the mode does not take.
    static constexpr int kNotHandled = -1;

    WikiMode() = default;
    virtual ~WikiMode() = default;
    WikiMode(const WikiMode&) = delete;
    WikiMode& operator=(const WikiMode&) = delete;

    // Creates the mode window in the shell's client area, filling it.
    virtual void createWindow(Shell& shell) = 0;
    // Keeps the references to the shared objects; a mode builds its panes after calling this.
    virtual void init(Config& config, DocTree& tree, DocBuffer& document);
    // Shows or hides the mode window.
    virtual void setVisible(bool visible);
    // Paints the mode window's background (what its panes leave uncovered).
    virtual void onPaint(QPainter& painter) = 0;
    // The mode window has a new size: lay out the panes.
    virtual void onSize(int width, int height) = 0;
    // A menu command or a command from one of the mode's panes: 0 or more when taken,
    // kNotHandled when the main window should handle it.
    virtual int onCommand(uint16_t command) = 0;
    virtual int onNotify(const Notification& notification) = 0;

    QWidget* parent() const { return parent_; }
    QWidget* window() const { return window_; }

protected:
    // The common part of createWindow: a visible child window of the shell's client area with
    // this control id, at (0, 0) with the client area's size, whose paint and size events come
    // to this mode.
    void createModeWindow(Shell& shell, uint16_t controlId);

    Shell* shell_ = nullptr;
    Config* config_ = nullptr;
    DocTree* tree_ = nullptr;
    DocBuffer* document_ = nullptr;

private:
    QWidget* parent_ = nullptr;
    QWidget* window_ = nullptr;
};
