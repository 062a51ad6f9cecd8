#pragma once

#include <span>
#include <string>
#include <string_view>

// Which language the program speaks: the setting Language when it is given, else the first of
// the desktop's languages (best first, as "ko-KR", "en_US" or "C") that the program has. A
// language is its first subtag, told without regard to case; English, the language the texts
// are written in, is always had. A language the program does not have gives English.
namespace platform {

inline constexpr char kSourceLanguage[] = "en";

// `available` lists the languages with a catalogue, as "ko"; the result is one of them or "en".
std::string chooseLanguage(std::u16string_view setting, std::span<const std::string> desktop,
                           std::span<const std::string> available);

// "ko" for "ko-Kore-KR", "ko_KR.UTF-8" or "KO"; empty for "".
std::string primaryLanguage(std::string_view tag);

} // namespace platform
