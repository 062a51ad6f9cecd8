#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A number setting as the options dialog shows it in an edit and reads it back. Sizes and
// indents show in decimal, colours as "0x" and at least six lower-case hex digits ("0x770000").
// Reading skips leading blanks and takes the digits up to the first other character: a colour
// that begins with "0x" (or "0X") in hexadecimal, everything else in decimal. Text that does not
// begin with a number reads as 0, a number too large for 32 bits as the largest one. The result
// keeps only the bits of the setting it is stored into (300 as a size is 44), which is why the
// dialog puts the read-back form into the edit before it stores anything.
class NumberField {
public:
    enum class Format : uint8_t { Decimal, Colour };

    constexpr NumberField(Format format, unsigned bits) : format_(format), bits_(bits) {}

    uint32_t read(std::u16string_view text) const;
    std::u16string show(uint32_t value) const;
    // What the edit turns to: the value read() stores, shown.
    std::u16string readBack(std::u16string_view text) const { return show(read(text)); }

private:
    Format format_;
    unsigned bits_;
};

inline constexpr NumberField kSizeField{NumberField::Format::Decimal, 8};
inline constexpr NumberField kIndentField{NumberField::Format::Decimal, 8};
inline constexpr NumberField kColourField{NumberField::Format::Colour, 32};
