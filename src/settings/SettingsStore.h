#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A persistent key of named, typed values: what the settings record is kept in. The platform's
// Registry is the real one. A read offers a buffer of maxBytes and fails (nullopt) when the value
// is missing or its data is larger than that; a text's size is 2 bytes per UTF-16 unit, stored
// without a terminator.
class SettingsStore {
public:
    enum class Kind : uint8_t { Number, Binary, Text };

    struct Value {
        Kind kind = Kind::Number;
        std::vector<uint8_t> bytes; // Number: 4 bytes little-endian; Text: UTF-16LE units

        friend bool operator==(const Value&, const Value&) = default;
    };

    // The key is opened for reading; false when it does not exist.
    virtual bool openKey() = 0;
    // The key is opened for writing, created when missing; false when that fails.
    virtual bool createKey() = 0;
    // Ends a key's use; writes made since createKey reach the persistent store here.
    virtual void closeKey() = 0;

    virtual std::optional<Value> readValue(const std::u16string& name, size_t maxBytes) = 0;
    virtual bool writeValue(const std::u16string& name, const Value& value) = 0;

protected:
    ~SettingsStore() = default;
};
