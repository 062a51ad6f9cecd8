#pragma once

#include "settings/SettingsStore.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The system's glyph cache limit, which the options can raise and restore.
inline constexpr char16_t kGlyphCacheKey[] = u"\\System\\GDI\\GLYPHCACHE";
inline constexpr char16_t kGlyphCacheLimit[] = u"limit";

// One key of the device registry, kept in a store file per root in the config folder (the file
// format is described in Registry.cpp). Values are numbers (4 bytes), binary bytes or texts
// (UTF-16LE units without terminator). openKey and createKey read the file afresh; closeKey after
// createKey writes the whole file back when anything changed, atomically, creating the folder.
// A line of the file that cannot be read costs only that line's value and is written back as it
// was; a file that is not a store file, or cannot be read at all, is never replaced (createKey
// fails, and lastResult says why).
class Registry : public SettingsStore {
public:
    enum class Root { CurrentUser, LocalMachine };

    Registry(std::filesystem::path configFolder, Root root, std::u16string keyPath);
    // Not copyable: an open key points into the keys read.
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    Registry(Registry&&) = default;
    Registry& operator=(Registry&&) = default;

    static std::filesystem::path storeFile(const std::filesystem::path& configFolder, Root root);

    bool openKey() override;
    bool createKey() override;
    bool closeKey() override;
    StoreResult lastResult() const override;

    std::optional<Value> readValue(const std::u16string& name, size_t maxBytes) override;
    // False when the key is not open for writing or the data does not suit the kind (a number
    // is exactly 4 bytes, a text an even number of bytes).
    bool writeValue(const std::u16string& name, const Value& value) override;

    // The names of the open key's values, in order.
    std::vector<std::u16string> valueNames() const;

    using Values = std::map<std::u16string, Value>;
    // A line the reader could not take (a hand edit gone wrong, a value given twice). It is
    // written back as it was, so that the edit is there to mend, until its value is written.
    struct UnreadLine {
        std::optional<std::u16string> name; // the value it names, when that much could be read
        std::u16string text;
    };
    struct Key {
        Values values;
        std::vector<UnreadLine> unread;
    };
    // What a store file holds.
    struct Contents {
        std::map<std::u16string, Key> keys;
        std::vector<std::u16string> unkeyed; // unread lines that belong to no readable key
        // Why the file must stay as it is (then it reads as holding no keys).
        StoreResult::Reason problem = StoreResult::Reason::None;
        int error = 0; // errno, for ReadFailed
    };

private:
    std::filesystem::path file_;
    Root root_;
    std::u16string keyPath_;
    Contents contents_;     // the whole file while a key is open
    Key* key_ = nullptr;    // the open key, inside contents_
    bool writable_ = false; // opened by createKey
    bool changed_ = false;  // something to write at closeKey
    StoreResult result_;    // what the last open, create or close found
};

} // namespace platform
