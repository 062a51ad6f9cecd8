#pragma once

#include "platform/Registry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Values of each kind, in the form the settings store holds them.
SettingsStore::Value number(uint32_t n);
SettingsStore::Value text(std::u16string_view units);
SettingsStore::Value binary(std::vector<uint8_t> bytes);

// One key of a registry store file in a test's folder, written and read back as the program
// does it: every call opens the key afresh and closes it again.
class StoredKey {
public:
    using Values = std::vector<std::pair<std::u16string, SettingsStore::Value>>;
    static constexpr size_t kAnySize = 1 << 20;

    StoredKey(std::filesystem::path folder, std::u16string keyPath,
              platform::Registry::Root root = platform::Registry::Root::CurrentUser);

    // Creates the key and writes the values; a value the registry refuses fails the test.
    void store(const Values& values) const;
    std::optional<SettingsStore::Value> read(const std::u16string& name,
                                             size_t maxBytes = kAnySize) const;
    // The key's value names in order; none when the key does not exist.
    std::vector<std::u16string> names() const;

private:
    platform::Registry registry() const;

    std::filesystem::path folder_;
    std::u16string keyPath_;
    platform::Registry::Root root_;
};
