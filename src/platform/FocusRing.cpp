/*
 * Keeps drawn_ equal to the ring around the window's focused direct child. Focus changes and that
 * child's move, resize, show and hide events all end in refresh(), which schedules a repaint; the
 * window's paintEvent then calls paint(), which fills the same region.
 */
#include "platform/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace platform {

FocusRing::FocusRing(QWidget& window) : window_(window) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

void FocusRing::paint(QPainter& painter) const {
    const QColor colour = window_.palette().color(QPalette::Highlight);
    for (const QRect& part : drawn_)
        painter.fillRect(part, colour);
}

QRegion FocusRing::band(const QRect& child) {
    const int outside = kGap + kWidth;
    // For a 100x50 child at (10, 10) the outer rectangle is 106x56 at (7, 7) and the hole 102x52
    // at (9, 9), leaving a frame two pixels thick.
    return QRegion(child.adjusted(-outside, -outside, outside, outside))
        .subtracted(QRegion(child.adjusted(-kGap, -kGap, kGap, kGap)));
}

// The focus moved, perhaps out of the program (to nullptr).
void FocusRing::follow(QWidget* focus) {
    QWidget* child = focus && focus->parentWidget() == &window_ ? focus : nullptr;
    if (child != ringed_) {
        if (ringed_)
            ringed_->removeEventFilter(this);
        ringed_ = child;
        if (child)
            child->installEventFilter(this);
    }
    refresh();
}

// Only the old and the new band are painted again, never the panes inside them.
void FocusRing::refresh() {
    QRegion next = ringed_ && ringed_->isVisible() ? band(ringed_->geometry()) : QRegion();
    if (next == drawn_)
        return;
    // update() only queues the paint, so drawn_ already holds the new band when paint() runs.
    window_.update(drawn_.united(next));
    drawn_ = next;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
