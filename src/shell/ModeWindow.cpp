/*
 * Passes a mode window's paint and size events to its mode, over a white background.
 */
#include "shell/ModeWindow.h"

#include "shell/WikiMode.h"

#include <QPainter>
#include <QResizeEvent>

ModeWindow::ModeWindow(WikiMode& mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

void ModeWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    mode_.onPaint(painter);
    // Painted after the mode, so the mode's drawing cannot cover the ring.
    focusRing_.paint(painter);
}

void ModeWindow::resizeEvent(QResizeEvent* event) {
    mode_.onSize(event->size().width(), event->size().height());
}
