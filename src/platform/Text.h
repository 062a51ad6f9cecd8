#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The program is UTF-16 inside and UTF-8 outside (file names, plain notes, the terminal).
// Conversions are lossless both ways for any bytes: a byte that is not part of valid UTF-8
// becomes a lone low surrogate U+DC80..U+DCFF and is written back as that same byte. Any other
// lone surrogate (which no byte sequence produces) is written as U+FFFD.
namespace platform {

std::u16string fromUtf8(std::string_view bytes);
std::string toUtf8(std::u16string_view text);

// The same conversions without a string of their own, for walks over many names: `out` has
// room for bytes.size() units (never more are needed) and the count written is returned.
size_t fromUtf8(std::string_view bytes, char16_t* out);
void appendUtf8(std::string& out, std::u16string_view text);
// The count of units fromUtf8 makes of the bytes, found without making them.
size_t utf16Length(std::string_view bytes);

// One character of UTF-8 bytes, as fromUtf8 reads them: a valid sequence's code point, or a
// byte that starts none taken alone (valid false, the byte as codePoint, length 1).
struct Utf8Char {
    char32_t codePoint = 0;
    size_t length = 0;
    bool valid = false;
};
// The character that starts at the offset (which is below bytes.size()).
Utf8Char utf8CharAt(std::string_view bytes, size_t at);
// The character that ends just before the offset (which is above 0), where the character
// before it ends there too: a byte that ends no valid sequence is taken alone.
Utf8Char utf8CharBefore(std::string_view bytes, size_t at);

} // namespace platform
