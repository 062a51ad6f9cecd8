#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Expands the bracketed date, time and folder macros of name patterns and inserted texts
// ("[YYYY]-[MM]-[DD]", "Note [FOLDER]") from the local time of the platform clock.
class PatternExpander {
public:
    // At most `capacity` characters: exactly the first `capacity` characters of the whole
    // expansion. Without a folder text "[FOLDER]" expands to nothing.
    std::u16string expand(std::u16string_view pattern, std::optional<std::u16string_view> folder,
                          size_t capacity) const;
};
