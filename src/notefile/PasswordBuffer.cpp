/*
 * Wipes the whole fixed buffer before each new password, so a shorter one leaves nothing of its
 * predecessor behind it.
 */
#include "notefile/PasswordBuffer.h"

#include "platform/SecureWipe.h"

#include <algorithm>

void PasswordBuffer::set(std::u16string_view password) {
    clear();
    length_ = std::min(password.size(), kMaxPasswordUnits);
    std::copy_n(password.begin(), length_, units_.begin());
}

void PasswordBuffer::clear() {
    platform::secureWipe(units_.data(), sizeof units_);
    length_ = 0;
}
