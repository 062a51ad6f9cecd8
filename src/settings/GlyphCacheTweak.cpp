/*
 * Switches one stored number between its old value and a raised one, with the caller's remembered
 * value as the record of which state holds. apply compares that record with the wish, then either
 * writes the old number back or reads, raises and remembers it. writeLimit opens and closes the
 * key itself, so apply closes it after reading.
 */
#include "settings/GlyphCacheTweak.h"

#include "platform/Registry.h"
#include "settings/SettingsStore.h"

#include <optional>

namespace {

constexpr size_t kNumberBytes = 4;

std::optional<uint32_t> asNumber(const std::optional<SettingsStore::Value>& value) {
    if (!value || value->kind != SettingsStore::Kind::Number || value->bytes.size() != kNumberBytes)
        return std::nullopt;
    const auto& b = value->bytes;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

SettingsStore::Value numberValue(uint32_t n) {
    return {SettingsStore::Kind::Number,
            {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)}};
}

} // namespace

GlyphCacheTweak::Result GlyphCacheTweak::apply(bool wanted, uint16_t& remembered) {
    const bool raised = remembered != 0;
    if (wanted == raised)
        return Result::Unchanged;
    if (raised) {
        if (!writeLimit(remembered))
            return Result::NotWritten;
        remembered = 0;
        return Result::Restored;
    }
    std::optional<uint32_t> limit;
    if (key_.openKey()) {
        limit = asNumber(key_.readValue(platform::kGlyphCacheLimit, kNumberBytes));
        key_.closeKey();
    }
    // A limit of 0x10000 narrows to 0 and is refused like a missing one.
    const uint16_t original = uint16_t(limit.value_or(0));
    if (original == 0)
        return Result::LimitUnknown;
    if (!writeLimit(kRaisedLimit))
        return Result::NotWritten;
    // Set only after the write succeeded, so a failed raise still counts as not raised.
    remembered = original;
    return Result::Raised;
}

bool GlyphCacheTweak::writeLimit(uint32_t limit) {
    if (!key_.createKey())
        return false;
    const bool written = key_.writeValue(platform::kGlyphCacheLimit, numberValue(limit));
    // closeKey stands first so that it runs even when writeValue failed.
    return key_.closeKey() && written; // the file is written only when the key closes
}
