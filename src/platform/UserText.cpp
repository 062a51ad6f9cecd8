/*
 * Turns a marked text into the words shown. The text first goes to the installed translator or,
 * without one, to the English source, and only then are %1 to %9 filled in, so a translation may
 * place its markers in another order. The translator is one pointer shared by all calls, null
 * until setTranslator() is called.
 */
#include "platform/UserText.h"

#include <string>

namespace platform {
namespace {

Translator installed = nullptr;

// Without a catalogue: the English as written, %n as the number.
std::u16string english(const UserText& text, int n) {
    std::u16string shown(text.source);
    if (n < 0)
        return shown;
    const std::string digits = std::to_string(n);
    const std::u16string number(digits.begin(), digits.end());
    // The search resumes after the inserted number, so each %n is replaced once.
    for (size_t at = shown.find(u"%n"); at != shown.npos;
         at = shown.find(u"%n", at + number.size()))
        shown.replace(at, 2, number);
    return shown;
}

std::u16string shown(const UserText& text, int n) {
    if (text.empty())
        return {};
    // A text without a context takes the English path even while a translator is installed.
    return installed && text.context ? installed(text, n) : english(text, n);
}

} // namespace

std::u16string translated(const UserText& text) {
    return shown(text, -1);
}

std::u16string translated(const UserText& text, int n,
                          std::initializer_list<std::u16string_view> arguments) {
    return withArguments(shown(text, n), arguments);
}

std::u16string translated(const UserText& text,
                          std::initializer_list<std::u16string_view> arguments) {
    return withArguments(translated(text), arguments);
}

std::u16string withArguments(std::u16string_view text,
                             std::initializer_list<std::u16string_view> arguments) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read, so "%10" is the first argument followed by "0".
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            size_t n = size_t(text[i + 1] - u'1');
            if (n < arguments.size()) {
                out += arguments.begin()[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

Translator setTranslator(Translator translator) {
    Translator previous = installed;
    installed = translator;
    return previous;
}

} // namespace platform
