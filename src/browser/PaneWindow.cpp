/*
 * Points a pane at shared objects it does not own, and places its window.
 */
#include "browser/PaneWindow.h"

#include <QWidget>

#include <algorithm>

void PaneWindow::init(Config& config, DocTree& tree, DocBuffer& document) {
    config_ = &config;
    tree_ = &tree;
    document_ = &document;
}

void PaneWindow::moveTo(const PaneRect& rect) {
    rect_ = rect;
    // Reversed edges, such as left 10 and right 4, give width 0, not -6.
    window_.setGeometry(rect.left, rect.top, std::max(0, rect.width()), std::max(0, rect.height()));
    window_.setVisible(!rect.isEmpty());
}
