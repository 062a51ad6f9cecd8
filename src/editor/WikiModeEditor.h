#pragma once

#include "shell/WikiMode.h"

// The editor mode: the open note in an edit box or rendered, taking turns in one window. Its
// window is created, linked and hidden at start-up like the browser's; what it holds comes with
// opening notes.
class WikiModeEditor : public WikiMode {
public:
    void createWindow(Shell& shell) override;
    void onPaint(QPainter&) override {}
    void onSize(int, int) override {}
    // Every command goes on to the main window, also after the editor acted on it, so that the
    // window's own commands stay reachable.
    int onCommand(uint16_t) override { return kNotHandled; }
    int onNotify(const Notification&) override { return 0; }
};
