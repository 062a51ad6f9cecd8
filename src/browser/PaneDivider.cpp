/*
 * Turns a left-button drag on the bar into three optional callbacks: the press notes where the bar
 * was taken, moves report where its middle should go, and the release ends it.
 */
#include "browser/PaneDivider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

PaneDivider::PaneDivider(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Called for the cursor, which the field's default does not set.
    setSideBySide(true);
}

void PaneDivider::setSideBySide(bool sideBySide) {
    sideBySide_ = sideBySide;
    setCursor(sideBySide ? Qt::SplitHCursor : Qt::SplitVCursor);
    update();
}

// The style's own splitter handle, as a desktop user knows it.
void PaneDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The flag names the direction the panes are laid out in, so the upright bar has it.
    if (sideBySide_)
        option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

int PaneDivider::along(const QPoint& inParent) const {
    return sideBySide_ ? inParent.x() : inParent.y();
}

void PaneDivider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QRect place = geometry();
    // A bar at x 200, 6 wide, has its middle at 203: pressed at 205, then moved to 255, it reports
    // 253.
    const int middle = sideBySide_ ? place.x() + place.width() / 2 : place.y() + place.height() / 2;
    grabOffset_ = along(mapToParent(event->position().toPoint())) - middle;
    dragging_ = true;
    if (pressed)
        pressed();
}

void PaneDivider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    // Parent coordinates hold still while the bar moves under the mouse.
    if (dragged)
        dragged(along(mapToParent(event->position().toPoint())) - grabOffset_);
}

void PaneDivider::mouseReleaseEvent(QMouseEvent* event) {
    // Another button let go leaves the drag running.
    if (!dragging_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    if (released)
        released();
}
