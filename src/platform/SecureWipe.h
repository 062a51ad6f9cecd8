#pragma once

#include <cstddef>
#include <string>

// Overwrites memory that held a password, a key schedule or a decrypted note with zeros in a way
// the optimiser cannot drop because the memory is about to be freed or go out of scope.
namespace platform {

void secureWipe(void* data, size_t size);

// Zeros every unit of the string's contents and leaves it empty; its buffer stays allocated.
void secureWipe(std::u16string& text);
void secureWipe(std::string& bytes);

} // namespace platform
