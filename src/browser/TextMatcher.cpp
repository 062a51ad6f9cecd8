#include "browser/TextMatcher.h"

#include "platform/Text.h"
#include "platform/Unicode.h"

#include <algorithm>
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

} // namespace

std::u32string foldedCharacters(std::string_view bytes, std::vector<size_t>* starts) {
    std::u32string folded;
    folded.reserve(bytes.size());
    if (starts)
        starts->clear();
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

TextMatcher::TextMatcher(std::string text, Options options)
    : text_(std::move(text)), options_(options) {
    canMatch_ = std::none_of(text_.begin(), text_.end(), isLineEndByte);
    if (!options_.matchCase)
        foldedText_ = foldedCharacters(text_);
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
    if (!matcher_.options_.matchCase && !matcher_.text_.empty() && matcher_.canMatch_)
        folded_ = foldedCharacters(bytes_, &starts_);
}

std::optional<TextMatcher::Range> TextMatcher::Scan::next() {
    if (!matcher_.canMatch_ || from_ > bytes_.size())
        return std::nullopt;
    if (matcher_.text_.empty())
        return nextEmpty();
    return matcher_.options_.matchCase ? nextExact() : nextFolded();
}

// A UTF-8 text found among the bytes is the same characters in the decoded text: it begins
// with no continuation byte, so no character of the bytes is split by it.
std::optional<TextMatcher::Range> TextMatcher::Scan::nextExact() {
    const std::string& text = matcher_.text_;
    for (;;) {
        const size_t at = findBytes(bytes_, text, from_);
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
