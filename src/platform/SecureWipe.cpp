#include "platform/SecureWipe.h"

#include <cstring>

namespace platform {

void secureWipe(void* data, size_t size) {
    if (size == 0)
        return;
    std::memset(data, 0, size);
    // Tells the compiler the zeros are read, so the memset is not removed as a dead store.
    asm volatile("" : : "r"(data) : "memory");
}

void secureWipe(std::u16string& text) {
    secureWipe(text.data(), text.size() * sizeof(char16_t));
    text.clear();
}

void secureWipe(std::string& bytes) {
    secureWipe(bytes.data(), bytes.size());
    bytes.clear();
}

} // namespace platform
