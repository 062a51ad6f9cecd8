#pragma once

// QV_ASAN is defined when the code is built with AddressSanitizer, by GCC or by clang.
#if defined(__SANITIZE_ADDRESS__)
#define QV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ASAN 1
#endif
#endif
