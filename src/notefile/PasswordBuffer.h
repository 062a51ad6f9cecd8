#pragma once

#include "notefile/NoteLimits.h"

#include <array>
#include <string_view>

// A password in a fixed buffer of kPasswordUnits units that is wiped whenever it is cleared,
// replaced or destroyed, so no copy of the password is left in freed memory.
class PasswordBuffer {
public:
    PasswordBuffer() = default;
    explicit PasswordBuffer(std::u16string_view password) { set(password); }
    ~PasswordBuffer() { clear(); }
    PasswordBuffer(const PasswordBuffer&) = delete;
    PasswordBuffer& operator=(const PasswordBuffer&) = delete;

    // Takes at most kMaxPasswordUnits units; an empty password clears the buffer.
    void set(std::u16string_view password);
    void clear();

    std::u16string_view view() const { return {units_.data(), length_}; }
    bool empty() const { return length_ == 0; }

private:
    std::array<char16_t, kPasswordUnits> units_{};
    size_t length_ = 0;
};
