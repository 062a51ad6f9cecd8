// Name patterns. A pattern is plain text with macros in square brackets:
//
//     "[YYYY]-[MM]-[DD] [WEEKDAY]"   ->  "2007-03-05 Monday"
//     "[hh]:[mm]:[ss]" / "[h]:[m]"   ->  "09:05:07" / "9:5"
//     "Note [FOLDER]"                ->  "Note Work" (the folder a new note goes into)
//
// A macro is a whole token from "[" to the next "]", matched exactly and case-sensitively:
// capital M is the month, small m the minute, hours are small h only. There is no nesting and
// no escape: a "[" inside a token is an ordinary character of it ("[[YYYY]" is not a macro), a
// "]" outside a token is ordinary text, and a "[" that no "]" closes is copied as it stands.
// Anything that is not a macro, however long, is copied unchanged with its brackets.
//
// The result never exceeds the caller's capacity: it is the expansion cut after `capacity`
// characters, wherever that falls (inside literal text or inside a macro's text alike).
#include "store/PatternExpander.h"

#include "platform/Clock.h"

#include <array>
#include <string>

namespace {

using platform::LocalTime;

enum class Field {
    Year4,
    Year2,
    Month2,
    Month,
    Day2,
    Day,
    Hour2,
    Hour,
    Minute2,
    Minute,
    Second2,
    Second,
    Weekday,
    Folder
};

struct Macro {
    std::u16string_view token; // without the closing "]"
    Field field;
};

constexpr std::array kMacros = {
    Macro{u"[YYYY", Field::Year4},      Macro{u"[YY", Field::Year2},
    Macro{u"[MM", Field::Month2},       Macro{u"[M", Field::Month},
    Macro{u"[DD", Field::Day2},         Macro{u"[D", Field::Day},
    Macro{u"[hh", Field::Hour2},        Macro{u"[h", Field::Hour},
    Macro{u"[mm", Field::Minute2},      Macro{u"[m", Field::Minute},
    Macro{u"[ss", Field::Second2},      Macro{u"[s", Field::Second},
    Macro{u"[WEEKDAY", Field::Weekday}, Macro{u"[FOLDER", Field::Folder},
};

constexpr std::array<std::u16string_view, 7> kWeekdays = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

// printf's "%<width>d" with the given fill: "%4d" fills with spaces, "%02d" with zeros.
std::u16string decimal(int value, size_t width, char16_t fill) {
    std::string digits = std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    if (text.size() < width)
        text.insert(0, width - text.size(), fill);
    return text;
}

std::u16string fieldText(Field field, const LocalTime& t, std::u16string_view folder) {
    switch (field) {
    case Field::Year4:
        return decimal(t.year, 4, u' ');
    case Field::Year2:
        return decimal(t.year % 100, 2, u'0');
    case Field::Month2:
        return decimal(t.month, 2, u'0');
    case Field::Month:
        return decimal(t.month, 0, u'0');
    case Field::Day2:
        return decimal(t.day, 2, u'0');
    case Field::Day:
        return decimal(t.day, 0, u'0');
    case Field::Hour2:
        return decimal(t.hour, 2, u'0');
    case Field::Hour:
        return decimal(t.hour, 0, u'0');
    case Field::Minute2:
        return decimal(t.minute, 2, u'0');
    case Field::Minute:
        return decimal(t.minute, 0, u'0');
    case Field::Second2:
        return decimal(t.second, 2, u'0');
    case Field::Second:
        return decimal(t.second, 0, u'0');
    case Field::Weekday:
        return t.dayOfWeek >= 0 && t.dayOfWeek < static_cast<int>(kWeekdays.size())
                   ? std::u16string(kWeekdays[t.dayOfWeek])
                   : std::u16string();
    case Field::Folder:
        return std::u16string(folder);
    }
    return {};
}

const Macro* findMacro(std::u16string_view token) {
    for (const Macro& m : kMacros) {
        if (m.token == token)
            return &m;
    }
    return nullptr;
}

// Appends as much of `text` as the capacity leaves room for.
void appendCut(std::u16string& out, std::u16string_view text, size_t capacity) {
    out.append(text.substr(0, capacity - out.size()));
}

} // namespace

std::u16string PatternExpander::expand(std::u16string_view pattern,
                                       std::optional<std::u16string_view> folder,
                                       size_t capacity) const {
    const LocalTime time = platform::Clock::localTime();
    const std::u16string_view folderText = folder.value_or(std::u16string_view());
    std::u16string out;
    size_t pos = 0;
    while (pos < pattern.size() && out.size() < capacity) {
        if (pattern[pos] != u'[') {
            out += pattern[pos++];
            continue;
        }
        size_t close = pattern.find(u']', pos);
        if (close == std::u16string_view::npos) {
            appendCut(out, pattern.substr(pos), capacity);
            break;
        }
        std::u16string_view token = pattern.substr(pos, close - pos);
        if (const Macro* macro = findMacro(token))
            appendCut(out, fieldText(macro->field, time, folderText), capacity);
        else
            appendCut(out, pattern.substr(pos, close - pos + 1), capacity);
        pos = close + 1;
    }
    return out;
}
