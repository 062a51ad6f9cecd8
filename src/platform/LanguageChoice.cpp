/*
 * Cuts language tags down to a lower-case first subtag and matches that exactly; a non-empty
 * setting decides alone, without a look at the desktop's list.
 */
#include "platform/LanguageChoice.h"

#include "platform/Text.h"

#include <algorithm>

namespace platform {
namespace {

// The language as the program names it, or empty when it has none of that name.
std::string had(std::string_view tag, std::span<const std::string> available) {
    std::string language = primaryLanguage(tag);
    // The source language matches even when no catalogue is listed.
    if (language == kSourceLanguage ||
        std::find(available.begin(), available.end(), language) != available.end())
        return language;
    return {};
}

} // namespace

std::string primaryLanguage(std::string_view tag) {
    // Without a separator the find gives npos, and substr takes the whole tag.
    std::string language(tag.substr(0, tag.find_first_of("-_.@")));
    for (char& c : language)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return language;
}

std::string chooseLanguage(std::u16string_view setting, std::span<const std::string> desktop,
                           std::span<const std::string> available) {
    if (!setting.empty()) {
        std::string chosen = had(toUtf8(setting), available);
        return chosen.empty() ? kSourceLanguage : chosen;
    }
    // With only "ko" available, "fr-FR", "en_US", "ko-KR" gives "en": the second tag already
    // matches.
    for (const std::string& tag : desktop) {
        std::string chosen = had(tag, available);
        if (!chosen.empty())
            return chosen;
    }
    return kSourceLanguage;
}

} // namespace platform
