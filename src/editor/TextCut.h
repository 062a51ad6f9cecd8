#pragma once

#include <cstddef>
#include <string_view>

// The longest start of text of at most maxUnits units that ends on a character boundary: never
// between the two halves of a surrogate pair, nor between the CR and the LF of a line end.
std::u16string_view cutAtCharacter(std::u16string_view text, size_t maxUnits);
