#include "store/NameCollator.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

// Small letter of the scripts whose case pairs sit at fixed distances; everything else
// (CJK, Hangul, digits, marks) has no case and stays as it is.
char16_t foldCase(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // Latin-1 capitals, without the multiplication sign
        return c + 0x20;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) // Latin Extended-A, even capitals
        return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) // odd capitals
        return (c & 1) ? c + 1 : c;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) // Greek
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) // Cyrillic
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0xFF21 && c <= 0xFF3A) // full-width Latin
        return c + 0x20;
    return c;
}

bool isCapital(char16_t c) {
    return foldCase(c) != c;
}

std::string collationLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

bool namesCodeUnitOrder(const std::string& name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// UTF-16 to the wide characters of the C++ library (UTF-32 here); a lone surrogate, which is
// how a file name's invalid byte is held, stays a value of its own.
std::wstring toWide(std::u16string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        wide += static_cast<wchar_t>(c);
    }
    return wide;
}

// The folded units in an order-keeping variable-length form, that of UTF-8 over 16-bit values.
unsigned char* putFolded(char16_t unit, unsigned char* out) {
    char16_t f = NameCollator::fold(unit);
    if (f < 0x80) {
        *out++ = static_cast<unsigned char>(f);
    } else if (f < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | (f >> 6));
        *out++ = static_cast<unsigned char>(0x80 | (f & 0x3F));
    } else {
        *out++ = static_cast<unsigned char>(0xE0 | (f >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((f >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (f & 0x3F));
    }
    return out;
}

// The head of eight plain ASCII units, all at once where the units lie as little-endian 16-bit
// lanes: each capital gains 0x20, found as a lane at least 'A' and not above 'Z', and the lanes'
// low bytes are packed in order. Empty when a unit is beyond ASCII.
std::optional<uint64_t> asciiHead(const char16_t* units) {
    constexpr uint64_t kLanes = 0x0001000100010001ull;
    uint64_t low = 0;
    uint64_t high = 0;
    std::memcpy(&low, units, sizeof low);
    std::memcpy(&high, units + 4, sizeof high);
    if ((low | high) & (0xFF80 * kLanes))
        return std::nullopt;
    auto folded = [](uint64_t lanes) {
        const uint64_t atLeastA = lanes + (0x80 - 'A') * kLanes;
        const uint64_t aboveZ = lanes + (0x80 - 'Z' - 1) * kLanes;
        return lanes | ((atLeastA & ~aboveZ & (0x80 * kLanes)) >> 2);
    };
    auto packed = [](uint64_t lanes) {
        const uint64_t pairs = (lanes | lanes >> 8) & 0x0000FFFF0000FFFFull;
        return (pairs | pairs >> 16) & 0xFFFFFFFFull;
    };
    return __builtin_bswap64(packed(folded(low)) | packed(folded(high)) << 32);
}

// Under a language locale the collation's own key comes first, each weight as four bytes that
// keep its order, then four zero bytes, below any weight, and the neutral key.
} // namespace

NameCollator::NameCollator() : NameCollator(collationLocaleName()) {}

NameCollator::NameCollator(const std::string& localeName) {
    if (namesCodeUnitOrder(localeName))
        return;
    try {
        locale_.emplace(localeName);
    } catch (const std::runtime_error&) {
        return; // not installed: the neutral order
    }
    facet_ = &std::use_facet<std::collate<wchar_t>>(*locale_);
}

char16_t NameCollator::foldBeyondAscii(char16_t unit) {
    return foldCase(unit);
}

int NameCollator::compareNeutral(std::u16string_view a, std::u16string_view b) {
    // Up to the first differing unit the names agree in letters and in case alike.
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end())
        return 0;
    size_t firstDifference = static_cast<size_t>(ia - a.begin());
    size_t firstCaseDifference = std::u16string_view::npos;
    size_t common = std::min(a.size(), b.size());
    for (size_t i = firstDifference; i < common; ++i) {
        char16_t fa = foldCase(a[i]);
        char16_t fb = foldCase(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        if (a[i] != b[i] && firstCaseDifference == std::u16string_view::npos)
            firstCaseDifference = i;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    char16_t ca = a[firstCaseDifference];
    char16_t cb = b[firstCaseDifference];
    if (isCapital(ca) != isCapital(cb))
        return isCapital(ca) ? 1 : -1;
    return ca < cb ? -1 : 1;
}

void NameCollator::appendNeutralKey(std::u16string_view name, std::string& key) {
    const size_t start = key.size();
    key.resize(start + 3 * name.size());
    auto* begin = reinterpret_cast<unsigned char*>(key.data() + start);
    unsigned char* out = begin;
    for (char16_t unit : name)
        out = putFolded(unit, out);
    key.resize(start + static_cast<size_t>(out - begin));
}

uint64_t NameCollator::neutralKeyHead(std::u16string_view name) {
    if (std::endian::native == std::endian::little && name.size() >= 8) {
        if (std::optional<uint64_t> head = asciiHead(name.data()))
            return *head;
    }
    // Plain ASCII, the usual start of a name, is a byte a unit.
    uint64_t head = 0;
    size_t ascii = 0;
    for (; ascii < std::min<size_t>(name.size(), 8) && name[ascii] < 0x80; ++ascii)
        head = head << 8 | fold(name[ascii]);
    if (ascii == 8 || ascii == name.size())
        return ascii == 0 ? 0 : head << (8 * (8 - ascii));
    unsigned char bytes[3 * 8] = {};
    unsigned char* out = bytes;
    for (size_t i = 0; i < name.size() && out < bytes + 8; ++i)
        out = putFolded(name[i], out);
    head = 0;
    for (size_t i = 0; i < 8; ++i)
        head = head << 8 | bytes[i];
    return head;
}

void NameCollator::appendKey(std::u16string_view name, std::string& key) const {
    if (facet_) {
        std::wstring wide = toWide(name);
        for (wchar_t weight : facet_->transform(wide.data(), wide.data() + wide.size())) {
            uint32_t ordered = static_cast<uint32_t>(weight) ^ 0x80000000u;
            for (int shift = 24; shift >= 0; shift -= 8)
                key += static_cast<char>(ordered >> shift);
        }
        key.append(4, '\0');
    }
    appendNeutralKey(name, key);
}

int NameCollator::compare(std::u16string_view a, std::u16string_view b) const {
    if (facet_) {
        std::wstring wa = toWide(a);
        std::wstring wb = toWide(b);
        int order =
            facet_->compare(wa.data(), wa.data() + wa.size(), wb.data(), wb.data() + wb.size());
        if (order != 0)
            return order;
    }
    return compareNeutral(a, b);
}
