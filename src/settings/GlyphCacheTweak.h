#pragma once

#include <cstdint>

class SettingsStore;

// "Optimize font cache": raises the system's glyph cache limit (the number "limit" of the key
// it is given, platform::kGlyphCacheKey in the machine store) to kRaisedLimit and remembers the
// limit it replaced, so that the option can put it back later. The remembered limit is the setting
// OrgGlyphCache: 0 means "not raised", so a limit is raised only when its low 16 bits can be
// remembered, and the remembered value is given up only once it has been written back.
class GlyphCacheTweak {
public:
    static constexpr uint32_t kRaisedLimit = 0x8000;

    enum class Result : uint8_t {
        Unchanged,    // already as wanted
        NotWritten,   // the store refused the write (its lastResult says why): nothing changed
        Raised,       // remembered now holds the old limit
        Restored,     // the old limit is back, remembered is 0
        LimitUnknown, // the limit is missing, not a number, or its low 16 bits are 0: not raised
    };

    explicit GlyphCacheTweak(SettingsStore& key) : key_(key) {}

    // Raises the limit when wanted and not yet raised, restores it when not wanted and raised.
    Result apply(bool wanted, uint16_t& remembered);

private:
    bool writeLimit(uint32_t limit);

    SettingsStore& key_;
};
