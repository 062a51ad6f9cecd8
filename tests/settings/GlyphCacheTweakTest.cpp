/*
 * Checks the switch that raises a number called "limit" in the machine's store to 0x8000 and later
 * puts the old one back. The old limit lives in a 16-bit variable owned by the caller, which apply
 * takes by reference and updates. Each row sets up a fresh store, calls apply once, and then
 * compares the result, the stored limit and the remembered one. When the write fails, both must
 * stay as they were, or the original limit would be lost.
 */
#include "settings/GlyphCacheTweak.h"

#include "ScopedFileSizeLimit.h"
#include "StoredKey.h"
#include "TempDir.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::Registry;
using Result = GlyphCacheTweak::Result;
using Value = SettingsStore::Value;

// What stops a write of the store.
enum class Failure {
    None,
    StoreUnreadable, // the store file is a folder: it is never written
    FileTooLarge,    // the new file cannot be written whole, as on a full disk
};

// A value that makes the store file larger than the writes may make it.
const StoredKey::Values::value_type kPadding{u"padding", text(std::u16string(8192, u'x'))};

TEST(GlyphCacheTweak, RaisesAndRestoresOnlyWhatItCanRemember) {
    struct Row {
        const char* name;
        std::optional<StoredKey::Values> key; // none: the key does not exist
        // Zero means that nothing is remembered, so the limit counts as not raised. That is why a
        // limit of 0x10000, whose low 16 bits are zero, cannot be raised: it could not be told
        // from this state.
        uint16_t remembered;
        bool wanted;
        Result result;
        std::optional<Value> limitAfter;
        // Raising from 0x12345 remembers 0x2345, and a later restore writes just that and sets
        // this back to zero.
        uint16_t rememberedAfter;
        // The default lets the rows without a failure leave this last member out.
        Failure failure = Failure::None;
    } rows[] = {
        {"raise keeps the low 16 bits", StoredKey::Values{{u"limit", number(0x12345)}}, 0, true,
         Result::Raised, number(0x8000), 0x2345},
        {"restore", StoredKey::Values{{u"limit", number(0x8000)}}, 0x2345, false, Result::Restored,
         number(0x2345), 0},
        {"restore into a missing key", std::nullopt, 0x2345, false, Result::Restored,
         number(0x2345), 0},
        {"a restore whose store cannot be written keeps the original", std::nullopt, 0x2345, false,
         Result::NotWritten, std::nullopt, 0x2345, Failure::StoreUnreadable},
        {"a restore whose file write fails keeps the original",
         StoredKey::Values{{u"limit", number(0x8000)}, kPadding}, 0x2345, false, Result::NotWritten,
         number(0x8000), 0x2345, Failure::FileTooLarge},
        {"a raise whose file write fails remembers nothing",
         StoredKey::Values{{u"limit", number(0x400)}, kPadding}, 0, true, Result::NotWritten,
         number(0x400), 0, Failure::FileTooLarge},
        {"already raised", StoredKey::Values{{u"limit", number(0x8000)}}, 0x2345, true,
         Result::Unchanged, number(0x8000), 0x2345},
        {"not raised, not wanted", StoredKey::Values{{u"limit", number(0x400)}}, 0, false,
         Result::Unchanged, number(0x400), 0},
        {"no key", std::nullopt, 0, true, Result::LimitUnknown, std::nullopt, 0},
        {"no limit", StoredKey::Values{{u"other", number(1)}}, 0, true, Result::LimitUnknown,
         std::nullopt, 0},
        {"limit not a number", StoredKey::Values{{u"limit", text(u"4096")}}, 0, true,
         Result::LimitUnknown, text(u"4096"), 0},
        {"limit of 8 bytes", StoredKey::Values{{u"limit", binary({0, 16, 0, 0, 0, 0, 0, 0})}}, 0,
         true, Result::LimitUnknown, binary({0, 16, 0, 0, 0, 0, 0, 0}), 0},
        {"low 16 bits zero", StoredKey::Values{{u"limit", number(0x10000)}}, 0, true,
         Result::LimitUnknown, number(0x10000), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir folder;
        StoredKey stored(folder.path(), platform::kGlyphCacheKey, Registry::Root::LocalMachine);
        // Without a key nothing is written, so the store file does not exist when apply runs.
        if (row.key)
            stored.store(*row.key);
        if (row.failure == Failure::StoreUnreadable)
            std::filesystem::create_directories(
                Registry::storeFile(folder.path(), Registry::Root::LocalMachine));
        Registry key(folder.path(), Registry::Root::LocalMachine, platform::kGlyphCacheKey);
        // A copy, as apply changes it through the reference.
        uint16_t remembered = row.remembered;

        // Takes effect after the store has been filled and ends before the checks, so it covers
        // apply alone. The 8192 padding characters cannot fit in 4096 bytes.
        std::optional<ScopedFileSizeLimit> limit;
        if (row.failure == Failure::FileTooLarge)
            limit.emplace(4096);
        EXPECT_EQ(GlyphCacheTweak(key).apply(row.wanted, remembered), row.result);
        limit.reset();
        EXPECT_EQ(remembered, row.rememberedAfter);
        EXPECT_EQ(stored.read(u"limit"), row.limitAfter);
        // Finding no limit must not leave a new, empty store file behind.
        if (!row.key && row.result == Result::LimitUnknown) {
            EXPECT_FALSE(std::filesystem::exists(
                Registry::storeFile(folder.path(), Registry::Root::LocalMachine)));
        }
    }
}

} // namespace
