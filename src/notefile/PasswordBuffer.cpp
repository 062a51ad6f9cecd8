#include "notefile/PasswordBuffer.h"

#include "notefile/SecureWipe.h"

#include <algorithm>

void PasswordBuffer::set(std::u16string_view password) {
    clear();
    length_ = std::min(password.size(), kMaxPasswordUnits);
    std::copy_n(password.begin(), length_, units_.begin());
}

void PasswordBuffer::clear() {
    secureWipe(units_.data(), sizeof units_);
    length_ = 0;
}
