#pragma once

#include <cstdint>
#include <string_view>

namespace res {

// The string resource with this number; empty when there is none.
std::u16string_view loadString(uint16_t id);

} // namespace res
