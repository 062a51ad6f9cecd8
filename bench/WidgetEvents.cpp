/*
 * Checks done() before each round, so a condition that already holds processes no events.
 */
#include "WidgetEvents.h"

#include <QApplication>

void processUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 1000 && !done(); ++round)
        QApplication::processEvents();
}
