#pragma once

#include <QIcon>

#include <cstdint>

namespace res {

// The icon resource with this number (a null icon when there is none).
QIcon loadIcon(uint16_t id);

} // namespace res
