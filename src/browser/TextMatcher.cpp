#include "browser/TextMatcher.h"

#include "platform/Text.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Above every code point: a byte that is not UTF-8 folds to this plus the byte.
constexpr char32_t kLoneByteBase = 0x110000;

bool isWordAt(const platform::Utf8Char& c) {
    return c.valid && platform::isWordCharacter(c.codePoint);
}

// The first place of needle in haystack at or after from, or npos.
size_t findBytes(std::string_view haystack, std::string_view needle, size_t from) {
    if (from > haystack.size())
        return std::string_view::npos;
    const void* found =
        memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
    return found ? size_t(static_cast<const char*>(found) - haystack.data())
                 : std::string_view::npos;
}

// Where the line holding the offset ends (its line end, or the end of the bytes).
size_t lineEndFrom(std::string_view bytes, size_t at) {
    while (at < bytes.size() && !isLineEndByte(bytes[at]))
        ++at;
    return at;
}

// Where the next line begins after the line end at the offset.
size_t afterLineEnd(std::string_view bytes, size_t lineEnd) {
    const bool crlf =
        bytes[lineEnd] == '\r' && lineEnd + 1 < bytes.size() && bytes[lineEnd + 1] == '\n';
    return lineEnd + (crlf ? 2 : 1);
}

char* putCodePoint(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// ASCII letters, the rarest in English text first; "k" and "s" are left out, since "K" (the
// Kelvin sign) and "ſ" fold to them too.
constexpr std::string_view kLettersRarestFirst = "zqxjvbpygfwmucldrhnioate";

// The byte of the folded text to look for first: its rarest letter (either case), else any other
// ASCII byte, which no other character folds to.
std::optional<std::pair<char, char>> telltaleOf(std::string_view folded) {
    for (char letter : kLettersRarestFirst) {
        if (folded.find(letter) != std::string_view::npos)
            return std::pair{letter, char(letter - 0x20)};
    }
    for (char c : folded) {
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        if (ascii && !(c >= 'a' && c <= 'z'))
            return std::pair{c, c};
    }
    return std::nullopt;
}

bool holdsEither(std::string_view bytes, std::pair<char, char> forms) {
    return bytes.find(forms.first) != std::string_view::npos ||
           (forms.second != forms.first && bytes.find(forms.second) != std::string_view::npos);
}

} // namespace

std::u32string foldedCharacters(std::string_view bytes, std::vector<size_t>* starts) {
    std::u32string folded;
    folded.reserve(bytes.size());
    if (starts) {
        starts->clear();
        starts->reserve(bytes.size() + 1);
    }
    for (size_t at = 0; at < bytes.size();) {
        if (starts)
            starts->push_back(at);
        const unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            folded += platform::foldCase(byte);
            ++at;
            continue;
        }
        const platform::Utf8Char c = platform::utf8CharAt(bytes, at);
        folded += c.valid ? platform::foldCase(c.codePoint) : kLoneByteBase + c.codePoint;
        at += c.length;
    }
    if (starts)
        starts->push_back(bytes.size());
    return folded;
}

// A character folds to one of at most half as many bytes again (two to three), so the room is
// made once and written in place; eight ASCII bytes go at a time.
std::string foldedBytes(std::string_view bytes, bool& lengthsKept) {
    std::string folded(bytes.size() + bytes.size() / 2 + 4, '\0');
    char* out = folded.data();
    lengthsKept = true;
    const char* const in = bytes.data();
    for (size_t at = 0; at < bytes.size();) {
        if (at + 8 <= bytes.size()) {
            uint64_t eight = 0;
            std::memcpy(&eight, in + at, sizeof eight);
            if ((eight & 0x8080808080808080ull) == 0) {
                // Bytes from 'A' to 'Z' gain 0x20: their high bits after the two additions.
                const uint64_t fromA = eight + 0x3F3F3F3F3F3F3F3Full;
                const uint64_t pastZ = eight + 0x2525252525252525ull;
                eight |= ((fromA & ~pastZ) & 0x8080808080808080ull) >> 2;
                std::memcpy(out, &eight, sizeof eight);
                out += 8;
                at += 8;
                continue;
            }
        }
        const unsigned char byte = static_cast<unsigned char>(in[at]);
        if (byte < 0x80) {
            *out++ = char(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
            ++at;
            continue;
        }
        const platform::Utf8Char c = platform::utf8CharAt(bytes, at);
        const char32_t f = c.valid ? platform::foldCase(c.codePoint) : c.codePoint;
        if (!c.valid || f == c.codePoint) {
            std::memcpy(out, in + at, c.length);
            out += c.length;
        } else {
            char* const before = out;
            out = putCodePoint(out, f);
            lengthsKept = lengthsKept && size_t(out - before) == c.length;
        }
        at += c.length;
    }
    folded.resize(size_t(out - folded.data()));
    return folded;
}

TextMatcher::TextMatcher(std::string text, Options options)
    : text_(std::move(text)), options_(options) {
    canMatch_ = std::none_of(text_.begin(), text_.end(), isLineEndByte);
    if (!options_.matchCase) {
        bool ignored = true;
        foldedBytes_ = foldedBytes(text_, ignored);
        foldedText_ = foldedCharacters(text_);
        telltale_ = telltaleOf(foldedBytes_);
    }
}

std::vector<TextMatcher::Range> TextMatcher::findAll(std::string_view bytes) const {
    std::vector<Range> found;
    Scan matches = scan(bytes);
    while (std::optional<Range> match = matches.next())
        found.push_back(*match);
    return found;
}

bool TextMatcher::wordBounded(std::string_view bytes, size_t start, size_t end) const {
    const bool openBefore = start == 0 || isLineEndByte(bytes[start - 1]) ||
                            !isWordAt(platform::utf8CharBefore(bytes, start));
    const bool openAfter = end == bytes.size() || isLineEndByte(bytes[end]) ||
                           !isWordAt(platform::utf8CharAt(bytes, end));
    return openBefore && openAfter;
}

TextMatcher::Scan::Scan(const TextMatcher& matcher, std::string_view bytes)
    : matcher_(matcher), bytes_(bytes) {
    if (matcher_.options_.matchCase || matcher_.text_.empty() || !matcher_.canMatch_)
        return;
    if (matcher_.telltale_ && !holdsEither(bytes_, *matcher_.telltale_)) {
        from_ = bytes_.size() + 1; // nothing to find: no folding either
        return;
    }
    foldedBytes_ = foldedBytes(bytes_, lengthsKept_);
    if (!lengthsKept_) {
        foldedBytes_.clear();
        folded_ = foldedCharacters(bytes_, &starts_);
    }
}

std::optional<TextMatcher::Range> TextMatcher::Scan::next() {
    if (!matcher_.canMatch_ || from_ > bytes_.size())
        return std::nullopt;
    if (matcher_.text_.empty())
        return nextEmpty();
    if (matcher_.options_.matchCase)
        return nextIn(bytes_, matcher_.text_);
    return lengthsKept_ ? nextIn(foldedBytes_, matcher_.foldedBytes_) : nextFolded();
}

// A UTF-8 text found among the bytes is the same characters in the decoded text: it begins
// with no continuation byte, so no character of the bytes is split by it. The haystack is the
// bytes themselves or, folded, bytes of the same places.
std::optional<TextMatcher::Range> TextMatcher::Scan::nextIn(std::string_view haystack,
                                                            std::string_view text) {
    for (;;) {
        const size_t at = findBytes(haystack, text, from_);
        if (at == std::string_view::npos) {
            from_ = bytes_.size() + 1;
            return std::nullopt;
        }
        const Range match{at, at + text.size()};
        if (!matcher_.options_.wholeWords || matcher_.wordBounded(bytes_, match.start, match.end)) {
            from_ = match.end;
            return match;
        }
        from_ = at + 1;
    }
}

std::optional<TextMatcher::Range> TextMatcher::Scan::nextFolded() {
    const std::u32string& text = matcher_.foldedText_;
    // from_ counts characters here.
    while (from_ + text.size() <= folded_.size()) {
        auto found = std::search(folded_.begin() + std::ptrdiff_t(from_), folded_.end(),
                                 text.begin(), text.end());
        if (found == folded_.end())
            break;
        const size_t at = size_t(found - folded_.begin());
        const Range match{starts_[at], starts_[at + text.size()]};
        if (!matcher_.options_.wholeWords || matcher_.wordBounded(bytes_, match.start, match.end)) {
            from_ = at + text.size();
            return match;
        }
        from_ = at + 1;
    }
    from_ = bytes_.size() + 1;
    return std::nullopt;
}

// One match a line: at its start, or with wholeWords at its first character boundary with no
// word character on either side. from_ is the start of the next line to look at.
std::optional<TextMatcher::Range> TextMatcher::Scan::nextEmpty() {
    while (from_ < bytes_.size()) {
        const size_t lineStart = from_;
        const size_t lineEnd = lineEndFrom(bytes_, lineStart);
        from_ = lineEnd < bytes_.size() ? afterLineEnd(bytes_, lineEnd) : bytes_.size() + 1;
        for (size_t at = lineStart; at <= lineEnd;) {
            if (!matcher_.options_.wholeWords || matcher_.wordBounded(bytes_, at, at))
                return Range{at, at};
            if (at == lineEnd)
                break;
            at += platform::utf8CharAt(bytes_, at).length;
        }
    }
    from_ = bytes_.size() + 1;
    return std::nullopt;
}
