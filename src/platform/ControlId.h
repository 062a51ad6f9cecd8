#pragma once

#include <cstdint>

class QWidget;

// A child window's control id, as dialogs and mode windows number their controls.
namespace platform {

void setControlId(QWidget* control, uint16_t id);
// The control's id; 0 when it has none.
uint16_t controlId(const QWidget* control);
// The direct child of parent with this id, or nullptr.
QWidget* findControl(const QWidget* parent, uint16_t id);

} // namespace platform
