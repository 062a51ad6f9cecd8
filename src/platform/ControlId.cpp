/*
 * Stores the id as a dynamic property on the widget itself, so any widget can carry one without a
 * subclass.
 */
#include "platform/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

constexpr char kControlIdProperty[] = "quorvaneControlId";

} // namespace

void setControlId(QWidget* control, uint16_t id) {
    control->setProperty(kControlIdProperty, id);
}

uint16_t controlId(const QWidget* control) {
    return uint16_t(control->property(kControlIdProperty).toUInt());
}

QWidget* findControl(const QWidget* parent, uint16_t id) {
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Widgets without an id read as 0, so looking for 0 can return such a child.
        if (controlId(child) == id)
            return child;
    }
    return nullptr;
}

} // namespace platform
