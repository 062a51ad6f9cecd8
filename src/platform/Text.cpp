/*
 * Converts between UTF-8 bytes and UTF-16 units, and reads single characters forwards or
 * backwards. validSequenceLength is the one judge of what counts as valid UTF-8; both directions
 * of reading, the unit count and the conversion to UTF-16 rely on it, so they agree on where
 * characters begin. Bytes it refuses are handled one at a time. ASCII text takes a shortcut of
 * eight bytes per step, which must give the same result as the slow path.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// A refused byte is 0x80 or above, so adding it gives U+DC80 to U+DCFF: 0xFF becomes U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte there starts none.
size_t validSequenceLength(std::string_view s, size_t i, char32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    // The leading bits give the length: 110 starts two bytes, 1110 three and 11110 four. A
    // continuation byte or 0xF8 and above gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    if (n == 1) {
        cp = c;
        return 1;
    }
    // The mask keeps the payload bits of the first byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if (!isContinuation(b(k)))
            return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n. C0 80 decodes to 0, which is below
    // 0x80, so it is refused; accepting it would make the way back write a single 00 byte.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = cp < kMinimum[n];
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return (overlong || surrogate || cp > 0x10FFFF) ? 0 : n;
}

char* putCodePoint(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Plain ASCII bytes are a unit each; file names are mostly that, so they go eight at a time.
bool eightAreAscii(const char* bytes) {
    // memcpy allows any alignment, and the mask tests the top bit of all eight bytes whatever the
    // byte order.
    uint64_t eight = 0;
    std::memcpy(&eight, bytes, sizeof eight);
    return (eight & 0x8080808080808080ull) == 0;
}

void widenEight(const char* bytes, char16_t* out) {
#if defined(__SSE2__)
    // Each byte paired with a zero byte, as compilers do not manage by themselves here.
    const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_unpacklo_epi8(eight, _mm_setzero_si128()));
#else
    unsigned char eight[8];
    std::memcpy(eight, bytes, sizeof eight);
    for (size_t k = 0; k < sizeof eight; ++k)
        out[k] = eight[k];
#endif
}

} // namespace

// The caller's buffer needs one unit per byte. No input exceeds that: a sequence of two or three
// bytes makes one unit, four bytes make two, and a refused byte makes one.
size_t fromUtf8(std::string_view bytes, char16_t* out) {
    char16_t* const start = out;
    const char* const in = bytes.data();
    const size_t size = bytes.size();
    for (size_t i = 0; i < size;) {
        if (i + 8 <= size && eightAreAscii(in + i)) {
            widenEight(in + i, out);
            i += 8;
            out += 8;
            continue;
        }
        // A short ASCII end goes as the last eight bytes, rewriting units of ASCII bytes that
        // were already there with the same values.
        if (size >= 8 && size - i < 8 && eightAreAscii(in + size - 8)) {
            // With 11 bytes and i at 8, the last eight start at byte 3, so the write starts 5
            // units back and out then moves on by 3. Stepping back by bytes is right only because
            // those bytes are ASCII, one unit each.
            widenEight(in + size - 8, out - (i - (size - 8)));
            out += size - i;
            break;
        }
        if (static_cast<unsigned char>(in[i]) < 0x80) {
            *out++ = static_cast<char16_t>(in[i++]);
            continue;
        }
        char32_t cp = 0;
        size_t n = validSequenceLength(bytes, i, cp);
        if (n == 0) {
            *out++ = static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(in[i]));
            // Only the first byte is given up and reading resumes at the next: E2 82 41 becomes
            // U+DCE2, U+DC82 and "A".
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(cp);
        }
        i += n;
    }
    return static_cast<size_t>(out - start);
}

// Has to count as fromUtf8 writes: a change to how one treats refused bytes or surrogate pairs
// must be made in both.
size_t utf16Length(std::string_view bytes) {
    const char* const in = bytes.data();
    size_t units = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (i + 8 <= bytes.size() && eightAreAscii(in + i)) {
            units += 8;
            i += 8;
            continue;
        }
        char32_t cp = 0;
        const size_t n = validSequenceLength(bytes, i, cp);
        units += n != 0 && cp >= 0x10000 ? 2 : 1;
        i += n == 0 ? 1 : n;
    }
    return units;
}

std::u16string fromUtf8(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    out.resize(fromUtf8(bytes, out.data()));
    return out;
}

// Three bytes a unit at most: a pair of surrogates makes four bytes of two units.
void appendUtf8(std::string& out, std::u16string_view text) {
    const size_t start = out.size();
    // Grows to the worst case once, so the loop writes through a plain pointer; the last resize
    // cuts off what was not used.
    out.resize(start + 3 * text.size());
    char* put = out.data() + start;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (u < 0x80) {
            *put++ = static_cast<char>(u);
            continue;
        }
        bool high = u >= 0xD800 && u <= 0xDBFF;
        bool low = u >= 0xDC00 && u <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The pair is tested before
            // the escapes, because its low half may lie in their range.
            put = putCodePoint(put,
                               0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (low && u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            *put++ = static_cast<char>(u - kEscapeBase);
        } else if (high || low) {
            put = putCodePoint(put, 0xFFFD);
        } else {
            put = putCodePoint(put, u);
        }
    }
    out.resize(static_cast<size_t>(put - out.data()));
}

Utf8Char utf8CharAt(std::string_view bytes, size_t at) {
    char32_t cp = 0;
    if (size_t n = validSequenceLength(bytes, at, cp); n != 0)
        return {cp, n, true};
    return {static_cast<unsigned char>(bytes[at]), 1, false};
}

Utf8Char utf8CharBefore(std::string_view bytes, size_t at) {
    constexpr size_t kLongestSequence = 4;
    // Steps back over continuation bytes to the first byte that is not one. For C3 A9 with at = 2,
    // that is C3 at back = 2.
    for (size_t back = 1; back <= std::min(at, kLongestSequence); ++back) {
        const size_t start = at - back;
        if (isContinuation(static_cast<unsigned char>(bytes[start])))
            continue;
        char32_t cp = 0;
        // The sequence must end exactly at the offset. In 61 80 with at = 2, the "a" is 1 long but
        // 2 back, so 80 is taken alone.
        if (validSequenceLength(bytes, start, cp) == back)
            return {cp, back, true};
        break;
    }
    return {static_cast<unsigned char>(bytes[at - 1]), 1, false};
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    appendUtf8(out, text);
    return out;
}

} // namespace platform
