#pragma once

#include <cstdint>
#include <string>

// The marks drawn before list items. An ordered item's mark depends on its level modulo 4:
// "1." for levels 1, 5, 9 ...; "A." for 2, 6, 10 ...; "1)" for 3, 7, 11 ...; "a)" for 4, 8,
// 12 ... Letters are plain character codes, so past the 26th item they go on after «Z» and «z».
std::u16string numberMarker(uint8_t level, uint8_t ordinal);
// "●" for odd levels, "○" for even ones.
char16_t bulletMarker(uint8_t level);
