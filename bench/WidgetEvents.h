#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

// Runs the event loop until done() holds, or for 1,000 rounds at the most.
void processUntil(const std::function<bool()>& done);

// Counts the paints a widget gets, as its event filter.
class PaintCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};
