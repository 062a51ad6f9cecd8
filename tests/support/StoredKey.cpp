/*
 * Builds registry values as raw bytes and moves them in and out of one key. Each call to store,
 * read or names gets a new Registry from registry(), so nothing is carried over between calls but
 * the store file itself.
 */
#include "StoredKey.h"

#include <gtest/gtest.h>

using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;

// The lowest byte goes first: 0x01020304 becomes 04 03 02 01.
Value number(uint32_t n) {
    return {Kind::Number, {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)}};
}

// Two bytes per UTF-16 unit, low byte first, with no terminator added: "A" becomes 41 00.
Value text(std::u16string_view units) {
    Value v{Kind::Text, {}};
    for (char16_t u : units) {
        v.bytes.push_back(uint8_t(u));
        v.bytes.push_back(uint8_t(u >> 8));
    }
    return v;
}

Value binary(std::vector<uint8_t> bytes) {
    return {Kind::Binary, std::move(bytes)};
}

StoredKey::StoredKey(std::filesystem::path folder, std::u16string keyPath,
                     platform::Registry::Root root)
    : folder_(std::move(folder)), keyPath_(std::move(keyPath)), root_(root) {}

platform::Registry StoredKey::registry() const {
    return platform::Registry(folder_, root_, keyPath_);
}

void StoredKey::store(const Values& values) const {
    platform::Registry r = registry();
    ASSERT_TRUE(r.createKey());
    for (const auto& [name, value] : values)
        ASSERT_TRUE(r.writeValue(name, value));
    r.closeKey();
}

// A key that does not open gives nullopt.
std::optional<Value> StoredKey::read(const std::u16string& name, size_t maxBytes) const {
    platform::Registry r = registry();
    if (!r.openKey())
        return std::nullopt;
    std::optional<Value> value = r.readValue(name, maxBytes);
    r.closeKey();
    return value;
}

std::vector<std::u16string> StoredKey::names() const {
    platform::Registry r = registry();
    return r.openKey() ? r.valueNames() : std::vector<std::u16string>{};
}
