#pragma once

#include <QIcon>

#include <cstdint>

namespace res {

// The icon or picture resource with this number: the program icon, or the folder tree's folder
// and note pictures (a null icon when there is none).
QIcon loadIcon(uint16_t id);

} // namespace res
