#pragma once

#include "platform/AtomicFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What stands in the way of writing a store, or what became of a write; the UI words it.
struct StoreResult {
    enum class Reason : uint8_t {
        None,        // nothing: written, or nothing to write
        NotSettings, // the file holds something other than settings, so it is never written
        Folder,      // the file is a folder
        SpecialFile, // a FIFO, a device or a socket
        TooLarge,    // larger than a store file may be
        BrokenLink,  // a symbolic link that leads to no file, or links that loop
        ReadFailed,  // reading the file failed (error)
        WriteFailed, // replacing the file failed (write)
    };
    Reason reason = Reason::None;
    int error = 0;                   // errno, when ReadFailed
    platform::FileWriteResult write; // when WriteFailed
    std::u16string file;             // the store's file

    bool ok() const { return reason == Reason::None; }
};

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
    // Ends a key's use; writes made since createKey reach the persistent store here. False when
    // they were due and did not.
    virtual bool closeKey() = 0;
    // What the last openKey, createKey or closeKey found in the way of writing the store (a file
    // that is not a store's, or cannot be read), or why its write failed.
    virtual StoreResult lastResult() const = 0;

    virtual std::optional<Value> readValue(const std::u16string& name, size_t maxBytes) = 0;
    virtual bool writeValue(const std::u16string& name, const Value& value) = 0;

protected:
    ~SettingsStore() = default;
};
