#include "viewer/LineBreakTable.h"

#include <algorithm>
#include <cstdint>

namespace lineBreakTable {
namespace {

// The classes the toolkit tells apart among these characters. They follow the Unicode line
// breaking classes, except that the toolkit joins $ + \ into one and treats < = > ~ as a class of
// their own.
enum Class : uint8_t {
    Letter,   // letters and # & * @ ^ _ `
    Digit,    // 0 to 9
    Exclaim,  // ! ?
    Quote,    // " '
    Prefix,   // $ + backslash
    Postfix,  // %
    Open,     // ( [ {
    Close,    // ) ]
    Brace,    // }
    Infix,    // , . : ;
    Hyphen,   // -
    Slash,    // /
    Bar,      // |
    Relation, // < = > ~
    Syllable, // Hangul syllables
    Blank,
};
constexpr int kClasses = 15;

// Whether the toolkit breaks before a character of the column's class that follows one of the
// row's class: "." it breaks, "x" it does not, "?" it depends on more than the two (around
// numbers). Columns in the order of the rows.
constexpr const char* kTouching[kClasses] = {
    "xxxxxxxxxxxxxx.", // Letter
    "xxxxxxxxxxxxxx.", // Digit
    "..xx...xxxxxx..", // Exclaim
    "xxxxxxxxxxxxxxx", // Quote
    "xxxx..?xxxxxxxx", // Prefix
    "xxxx..?xxxxxxx.", // Postfix
    "xxxxxxxxxxxxxxx", // Open
    "xxxx??.xxxxxxx.", // Close
    "..xx??.xxxxxx..", // Brace
    "x?xx...xxxxxxx.", // Infix
    ".xxx...xxxxxx..", // Hyphen
    ".?xx...xxxxxx?.", // Slash
    "..xx...xxxxxx..", // Bar
    "xxxxxxxxxxxxxx.", // Relation
    "..xx.x.xxxxxx..", // Syllable
};
// The same with blanks between the two.
constexpr const char* kAcrossBlanks[kClasses] = {
    "..x....xxx.x...", // Letter
    ".?x....xxx.x.?.", // Digit
    "..x....xxx.x...", // Exclaim
    "..x...xxxx.x...", // Quote
    ".?x...?xxx?x...", // Prefix
    ".?x...?xxx?x...", // Postfix
    "xxxxxxxxxxxxxxx", // Open
    "..x.??.xxx.x...", // Close
    "..x.??.xxx.x...", // Brace
    ".?x....xxx.x.?.", // Infix
    ".?x....xxx.x...", // Hyphen
    ".?x....xxx.x.?.", // Slash
    "..x....xxx.x...", // Bar
    ".?x....xxx.x.?.", // Relation
    "..x....xxx.x...", // Syllable
};

constexpr char16_t kFirstSyllable = 0xAC00;
constexpr char16_t kLastSyllable = 0xD7A3;

bool inTable(char16_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= kFirstSyllable && c <= kLastSyllable);
}

constexpr Class classOfAscii(char16_t c) {
    switch (c) {
    case u' ':
        return Blank;
    case u'!':
    case u'?':
        return Exclaim;
    case u'"':
    case u'\'':
        return Quote;
    case u'$':
    case u'+':
    case u'\\':
        return Prefix;
    case u'%':
        return Postfix;
    case u'(':
    case u'[':
    case u'{':
        return Open;
    case u')':
    case u']':
        return Close;
    case u'}':
        return Brace;
    case u',':
    case u'.':
    case u':':
    case u';':
        return Infix;
    case u'-':
        return Hyphen;
    case u'/':
        return Slash;
    case u'|':
        return Bar;
    case u'<':
    case u'=':
    case u'>':
    case u'~':
        return Relation;
    default:
        return c >= u'0' && c <= u'9' ? Digit : Letter;
    }
}

struct ClassTable {
    Class of[0x80] = {};
    constexpr ClassTable() {
        for (char16_t c = 0x20; c <= 0x7E; ++c)
            of[c] = classOfAscii(c);
    }
};
constexpr ClassTable kClassOf;

Class classOf(char16_t c) {
    return c < 0x80 ? kClassOf.of[c] : Syllable;
}

enum class Answer { No, Yes, Unknown };

// Before text[at], after a character that is no blank at or after index from. The characters
// the table reads, and the one before each of them, must be in its range, or the answer is
// Unknown: another character there may bring a rule the table does not know.
Answer breaksBefore(std::u16string_view text, int at, int from) {
    auto readable = [&](int i) { return i < 0 || inTable(text[size_t(i)]); };
    if (!readable(at) || !readable(at - 1) || !readable(at - 2))
        return Answer::Unknown;
    Class after = classOf(text[size_t(at)]);
    if (after == Blank)
        return Answer::No; // blanks stay with the line before them
    const char* const* table = kTouching;
    int before = at - 1;
    if (text[size_t(before)] == u' ') {
        table = kAcrossBlanks;
        while (before > from && text[size_t(before)] == u' ')
            --before;
        if (!readable(before) || !readable(before - 1))
            return Answer::Unknown;
    }
    Class last = classOf(text[size_t(before)]);
    if (last == Blank)
        return Answer::Unknown; // blanks alone since from: what lies before them counts
    switch (table[last][after]) {
    case '.':
        return Answer::Yes;
    case 'x':
        return Answer::No;
    default:
        return Answer::Unknown;
    }
}

} // namespace

std::optional<int> lastBreak(std::u16string_view text, int from, int reach) {
    for (int at = std::min(reach, int(text.size()) - 1); at > from; --at) {
        switch (breaksBefore(text, at, from)) {
        case Answer::Yes:
            return at;
        case Answer::Unknown:
            return std::nullopt;
        case Answer::No:
            break;
        }
    }
    return -1;
}

} // namespace lineBreakTable
