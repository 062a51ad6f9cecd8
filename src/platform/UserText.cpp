#include "platform/UserText.h"

namespace platform {
namespace {

Translator installed = nullptr;

} // namespace

std::u16string translated(const UserText& text) {
    if (text.empty())
        return {};
    return installed && text.context ? installed(text) : std::u16string(text.source);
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
