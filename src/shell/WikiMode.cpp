/*
 * Holds what the modes share: pointers to common objects and the child window that sends its
 * events back to the mode.
 */
#include "shell/WikiMode.h"

#include "platform/ControlId.h"
#include "shell/ModeWindow.h"
#include "shell/Shell.h"

void WikiMode::init(Config& config, DocTree& tree, DocBuffer& document) {
    config_ = &config;
    tree_ = &tree;
    document_ = &document;
}

// createModeWindow must have run first; window_ is null until then.
void WikiMode::setVisible(bool visible) {
    window_->setVisible(visible);
}

void WikiMode::createModeWindow(Shell& shell, uint16_t controlId) {
    shell_ = &shell;
    QWidget* parent = shell.clientArea();
    parent_ = parent;
    window_ = new ModeWindow(*this, parent);
    platform::setControlId(window_, controlId);
    window_->setGeometry(parent->rect());
    window_->show();
}
