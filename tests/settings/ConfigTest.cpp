/*
 * Checks how Config reads its settings from a registry key kept in a text file and how it writes
 * them back. A test gets a temporary folder in which the Registry given to Config and the
 * StoredKey helper reach the same key, so values can be planted through one and inspected through
 * the other. The usual path is to plant values or a raw user.reg, call loaded(), then compare
 * single fields or the text that savedFile() returns. That text is held against kFirstStartFile
 * where the saved values should be the defaults. HOME is fixed because the default memo folder is
 * derived from it.
 */
#include "settings/Config.h"

#include "ScopedEnvironment.h"
#include "StoredKey.h"
#include "TempDir.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::Registry;
using Value = SettingsStore::Value;

// Every value that save writes, as the store file holds them after a first start.
const char kFirstStartFile[] = R"(# Quorvane registry: HKEY_CURRENT_USER

[\Software\Harrowfin Quorvane\configs]
"AlwaysOpenEditor"=binary:00
"AutoCloseTag"=binary:01
"AutoListNumbering"=binary:01
"AutoSave"=binary:00
"BrowserHorRatio"=number:0x00000032
"BrowserMode"=text:"treePreview"
"BrowserVerRatio"=number:0x00000032
"ChangeAnimation"=binary:00
"DefaultDir"=text:"/home/tester/Documents"
"EditBgColor"=number:0x00ffffff
"EditFgColor"=number:0x00000000
"EditSize"=number:0x00000009
"EditorMode"=text:"dual"
"Facename"=text:"Tahoma"
"FilePattern"=text:"New file"
"FolderPattern"=text:"New folder"
"H1BgColor"=number:0x00770000
"H1Cleartype"=binary:01
"H1FgColor"=number:0x00ffffff
"H1Italic"=binary:00
"H1Size"=number:0x0000000d
"H1Weight"=number:0x00000384
"H2BgColor"=number:0x00990000
"H2Cleartype"=binary:01
"H2FgColor"=number:0x00ffffff
"H2Italic"=binary:00
"H2Size"=number:0x0000000c
"H2Weight"=number:0x00000384
"H3BgColor"=number:0x00bb0000
"H3Cleartype"=binary:01
"H3FgColor"=number:0x00ffffff
"H3Italic"=binary:00
"H3Size"=number:0x0000000b
"H3Weight"=number:0x00000384
"H4BgColor"=number:0x00dd0000
"H4Cleartype"=binary:01
"H4FgColor"=number:0x00ffffff
"H4Italic"=binary:00
"H4Size"=number:0x0000000a
"H4Weight"=number:0x00000384
"H5BgColor"=number:0x00ff0000
"H5Cleartype"=binary:01
"H5FgColor"=number:0x00ffffff
"H5Italic"=binary:00
"H5Size"=number:0x00000009
"H5Weight"=number:0x00000384
"HandheldLook"=binary:00
"IndentGap"=number:0x0000000d
"IndentHead"=number:0x0000000d
"IndentNumbreGap"=number:0x0000000d
"InitMode"=text:"browser"
"Language"=text:""
"Macro1"=text:""
"Macro2"=text:""
"Macro3"=text:""
"Macro4"=text:""
"Macro5"=text:""
"MacroDate"=text:"[YYYY]-[MM]-[DD] [WEEKDAY]"
"MacroTime"=text:"[hh]:[mm]:[ss]"
"NormalBgColor"=number:0x00ffffff
"NormalCleartype"=binary:01
"NormalFgColor"=number:0x00000000
"NormalSize"=number:0x00000009
"NormalWeight"=number:0x00000190
"OpenOnExecute"=binary:00
"OrgGlyphCache"=number:0x00000000
"SaveWhenPreview"=binary:00
"ScrollBuffering"=binary:01
"ScrollDecrease"=number:0x00000002
"ScrollInterval"=number:0x00000021
"StrongEncryption"=binary:00
"SyncFirstline"=binary:00
"UseTopMenu"=binary:01
"Version"=text:""
"WrapAnywhere"=binary:00
)";

class ConfigTest : public ::testing::Test {
protected:
    // Uses no fields, so the initializer of registry can call it while the fixture is still being
    // built. savedFile calls it again with another folder and gets the same key in a different
    // file.
    Registry key(const fs::path& folder) const {
        return Registry(folder, Registry::Root::CurrentUser, Config::kKeyPath);
    }

    // Goes past Config, so a test can plant what Config would not write itself: a value of the
    // wrong kind, one that is too long, or a flag of two bytes.
    void store(const std::u16string& name, const Value& value) const {
        stores.store({{name, value}});
    }
    // An empty optional means that the key has no such value, which differs from a stored empty
    // text.
    std::optional<Value> stored(const std::u16string& name) const { return stores.read(name); }
    std::vector<std::u16string> storedNames() const { return stores.names(); }

    // Each call builds a new record, so the result shows what the next start would read and
    // nothing an earlier record still held. The returned record keeps its pointer to the fixture's
    // registry, so saving it writes to the test's own user.reg.
    Config loaded() {
        Config config(&registry);
        config.load();
        return config;
    }

    // What save writes for this record, as store file text: one string shows every value.
    std::string savedFile(const Config& config) const {
        // A folder apart from the fixture's keeps the comparison from changing what is tested: a
        // test can call this and still expect that its own user.reg is missing or unchanged.
        TempDir other;
        Registry r = key(other.path());
        // setStore redirects the record it is called on, so a copy is redirected and the caller's
        // record still saves to its own store.
        Config copy = config;
        copy.setStore(&r);
        copy.save();
        return other.read("user.reg");
    }

    // The expected default folder, /home/tester/Documents, depends on this value and not on the
    // account that runs the tests.
    ScopedEnvironment home{"HOME", "/home/tester"};
    ScopedEnvironment xdgConfig{"XDG_CONFIG_HOME", std::nullopt};
    // Must stay above registry and stores: members are built in the order of declaration and both
    // initializers take this folder's path. They are destroyed in reverse, so the folder also
    // outlives both.
    TempDir dir;
    Registry registry = key(dir.path());
    StoredKey stores{dir.path(), Config::kKeyPath};
};

TEST_F(ConfigTest, FirstStartGivesEveryDefaultAndWritesNothing) {
    Config config = loaded();

    // One comparison covers the values that save writes. The field checks below pin a few of them
    // in the record itself.
    EXPECT_EQ(savedFile(config), kFirstStartFile);
    EXPECT_EQ(config.InitMode, u"browser");
    EXPECT_EQ(config.DefaultDir, u"/home/tester/Documents");
    EXPECT_EQ(config.DefaultDir, Config::defaultDir());
    EXPECT_EQ(config.H1BgColor, 0x770000u);
    EXPECT_EQ(config.UseTopMenu, 1u);
    EXPECT_EQ(config.OpenOnExecute, 0u);
    // LastFilename and the border fields do not appear in kFirstStartFile, so the text comparison
    // cannot notice a wrong default in them.
    EXPECT_EQ(config.LastFilename, u"");
    for (uint16_t border :
         {config.ViewerBorderTop, config.TreeBorderLeft, config.PreviewBorderBottom})
        EXPECT_EQ(border, 5);
    // Holds only because savedFile wrote to another folder; loading alone must not create the
    // file.
    EXPECT_FALSE(fs::exists(dir / "user.reg"));
}

// The damaged row lacks the closing quote of its text. With that one line unreadable the record
// must equal the one from a missing file.
TEST_F(ConfigTest, UnusableStoresGiveEveryDefault) {
    const struct {
        const char* name;
        std::string file; // empty: no file
    } rows[] = {
        {"no file", ""},
        {"another key only", "[\\Software\\Other]\n\"InitMode\"=text:\"editor\"\n"},
        {"its one value damaged",
         "[\\Software\\Harrowfin Quorvane\\configs]\n\"InitMode\"=text:\"editor\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the row before wrote; removing a file that does not exist is no error, so
        // the first row passes here too.
        fs::remove(dir / "user.reg");
        if (!row.file.empty())
            dir.write("user.reg", row.file);
        EXPECT_EQ(savedFile(loaded()), kFirstStartFile);
        // Loading must leave the file byte for byte as it was, the damaged line included, so that
        // the user can still mend it.
        if (!row.file.empty()) {
            EXPECT_EQ(dir.read("user.reg"), row.file);
        }
    }
    // A record without a store must still load its defaults. Its saved text can be compared
    // because savedFile gives the copy a store of its own.
    Config withoutStore;
    withoutStore.load();
    EXPECT_EQ(savedFile(withoutStore), kFirstStartFile);
}

// Both saves say why they wrote nothing, rather than report a success.
TEST_F(ConfigTest, ASaveThatWritesNothingSaysWhy) {
    using Reason = StoreResult::Reason;
    const struct {
        const char* name;
        // Run after the folder is cleared, to bring about the state in which both saves are tried.
        std::function<void()> make;
        Reason reason;
    } rows[] = {
        {"a store file", [&] { dir.write("user.reg", "[\\Software\\Other]\n"); }, Reason::None},
        {"another program's file", [&] { dir.write("user.reg", "PATH=/usr/bin\n"); },
         Reason::NotSettings},
        {"a folder", [&] { dir.mkdir("user.reg"); }, Reason::Folder},
        {"a folder that takes no file",
         [&] { fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec); },
         Reason::WriteFailed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removing an entry needs write permission on its folder, so the permissions come back
        // before remove_all. A row can then follow the one that takes them away.
        fs::permissions(dir.path(), fs::perms::owner_all);
        // Copes with a file, a folder or nothing at this path, whichever the row before left.
        fs::remove_all(dir / "user.reg");
        row.make();
        if (row.reason == Reason::WriteFailed && ::access(dir.path().c_str(), W_OK) == 0)
            continue; // a privileged user writes anyway
        // Just a regular file has bytes to compare. In the folder row and the row that takes no
        // file, the reason and the path are what is checked.
        const bool file = fs::is_regular_file(dir / "user.reg");
        const std::string before = file ? dir.read("user.reg") : "";
        Config config = loaded();
        config.LastFilename = u"/memo/last.txt";
        EXPECT_EQ(config.save().reason, row.reason);
        // The short save must give the same reason as the full one, and name the file it could not
        // write.
        const StoreResult last = config.saveLastFilename();
        EXPECT_EQ(last.reason, row.reason);
        // Here both saves succeeded and the file has rightly changed, so the checks for an
        // untouched file do not apply.
        if (row.reason == Reason::None)
            continue;
        EXPECT_EQ(last.file, (dir / "user.reg").u16string());
        if (file) {
            EXPECT_EQ(dir.read("user.reg"), before);
        }
    }
    // The last row leaves the folder without write permission, and its contents could not be
    // removed in that state.
    fs::permissions(dir.path(), fs::perms::owner_all);
}

// Rows share one store, but each plants a different name, so no row can disturb another.
TEST_F(ConfigTest, StoredNumbersAndFlagsAreCutToTheirFieldOrDefaulted) {
    const struct {
        const char* name;
        std::u16string valueName;
        Value stored;
        // A function rather than a pointer to member, because the fields differ in width; each
        // lambda captures nothing and widens its field to 32 bits.
        uint32_t (*field)(const Config&);
        // For numbers that are too wide this is the low part: 300 is 256 + 44, so an 8-bit field
        // holds 44, and 0x12345 leaves 0x2345 in 16 bits. For a value of the wrong kind or length
        // it is the default, chosen to differ from what was stored: H3Size gives 11, not the 20 in
        // its first byte.
        uint32_t expected;
    } rows[] = {
        {"8-bit field keeps the low 8 bits", u"H1Size", number(300),
         [](const Config& c) -> uint32_t { return c.H1Size; }, 44},
        {"16-bit field keeps the low 16 bits", u"OrgGlyphCache", number(0x12345),
         [](const Config& c) -> uint32_t { return c.OrgGlyphCache; }, 0x2345},
        {"32-bit colour kept whole", u"H1BgColor", number(0xab123456),
         [](const Config& c) -> uint32_t { return c.H1BgColor; }, 0xab123456},
        {"flag byte 2 is on", u"AlwaysOpenEditor", binary({2}),
         [](const Config& c) -> uint32_t { return c.AlwaysOpenEditor; }, 2},
        {"flag byte 0 is off", u"UseTopMenu", binary({0}),
         [](const Config& c) -> uint32_t { return c.UseTopMenu; }, 0},
        {"pass-through flag", u"SyncFirstline", binary({1}),
         [](const Config& c) -> uint32_t { return c.SyncFirstline; }, 1},
        {"number stored as text", u"H2Size", text(u"20"),
         [](const Config& c) -> uint32_t { return c.H2Size; }, 12},
        {"number stored as 4 binary bytes", u"H3Size", binary({20, 0, 0, 0}),
         [](const Config& c) -> uint32_t { return c.H3Size; }, 11},
        {"flag stored as a number", u"AutoCloseTag", number(0),
         [](const Config& c) -> uint32_t { return c.AutoCloseTag; }, 1},
        {"flag of two bytes", u"H1Cleartype", binary({0, 0}),
         [](const Config& c) -> uint32_t { return c.H1Cleartype; }, 1},
        {"flag of no bytes", u"AutoListNumbering", binary({}),
         [](const Config& c) -> uint32_t { return c.AutoListNumbering; }, 1},
        {"flag stored as text", u"ScrollBuffering", text(std::u16string(1, u'\0')),
         [](const Config& c) -> uint32_t { return c.ScrollBuffering; }, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        store(row.valueName, row.stored);
        EXPECT_EQ(row.field(loaded()), row.expected);
    }
}

TEST_F(ConfigTest, StoredTextsFitTheirFieldOrTakeTheDefault) {
    // One slash and 127 letters make 128 units, or 256 bytes, the longest LastFilename that reads
    // back. One more unit makes 258 bytes and gives the default.
    const std::u16string path128 = u"/" + std::u16string(127, u'n');
    const struct {
        const char* name;
        std::u16string valueName;
        // Texts with a zero unit inside are built with an explicit length, since construction from
        // a bare literal would stop at the first zero.
        Value stored;
        std::u16string Config::*field;
        // Two limits are at work. InitMode and DefaultDir take one unit less than their size, 7 of
        // 8 and 63 of 64, while LastFilename is measured in bytes and may fill its 256. A text
        // over the limit is not cut short: the whole value gives way to the default.
        std::u16string expected;
    } rows[] = {
        {"kept", u"BrowserMode", text(u"treeOnly"), &Config::BrowserMode, u"treeOnly"},
        {"empty text is a value", u"MacroDate", text(u""), &Config::MacroDate, u""},
        {"128 units read back", u"LastFilename", text(path128), &Config::LastFilename, path128},
        {"129 units are over 256 bytes", u"LastFilename", text(path128 + u"x"),
         &Config::LastFilename, u""},
        {"pattern over 256 bytes", u"FolderPattern", text(std::u16string(129, u'f')),
         &Config::FolderPattern, u"New folder"},
        {"7 units fit 8", u"InitMode", text(u"editor7"), &Config::InitMode, u"editor7"},
        {"8 units do not fit 8", u"InitMode", text(u"editor78"), &Config::InitMode, u"browser"},
        {"63 units fit 64", u"DefaultDir", text(std::u16string(63, u'd')), &Config::DefaultDir,
         std::u16string(63, u'd')},
        {"64 units do not fit 64", u"DefaultDir", text(std::u16string(64, u'd')),
         &Config::DefaultDir, u"/home/tester/Documents"},
        {"32 units do not fit 32", u"Facename", text(std::u16string(32, u'f')), &Config::Facename,
         u"Tahoma"},
        {"stored terminator ends the text", u"InitMode", text(std::u16string(u"editor\0", 7)),
         &Config::InitMode, u"editor"},
        {"the field ends at a zero unit", u"MacroTime", text(std::u16string(u"a\0b", 3)),
         &Config::MacroTime, u"a"},
        {"text stored as a number", u"Facename", number(0x41), &Config::Facename, u"Tahoma"},
        {"text stored as binary", u"EditorMode", binary({'x', 0}), &Config::EditorMode, u"dual"},
        {"pass-through text", u"Version", text(u"0.13"), &Config::Version, u"0.13"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Names such as InitMode occur in several rows, so this replaces the value planted by an
        // earlier one.
        store(row.valueName, row.stored);
        EXPECT_EQ(loaded().*row.field, row.expected);
    }
}

TEST_F(ConfigTest, SaveWritesEachKindInItsStoredForm) {
    Config config = loaded();
    config.InitMode = u"browser";
    config.H1Size = 200;
    // A flag is written as the byte it holds, so 2 must not turn into 1 on the way to the store.
    config.AlwaysOpenEditor = 2;
    // This field and LastFilename are changed to show that the full save leaves them out: both are
    // expected to be missing from the store below.
    config.ViewerBorderTop = 9;
    config.LastFilename = u"/notes/a.txt";
    config.save();

    EXPECT_EQ(stored(u"InitMode"), text(u"browser"));
    // Seven units of two bytes make 14, so no terminator is stored with the text.
    EXPECT_EQ(stored(u"InitMode")->bytes.size(), 14u);
    EXPECT_EQ(stored(u"H1Size"), number(200));
    EXPECT_EQ(stored(u"AlwaysOpenEditor"), binary({2}));
    EXPECT_FALSE(stored(u"ViewerBorderTop"));
    EXPECT_FALSE(stored(u"LastFilename"));
    EXPECT_EQ(savedFile(loaded()), savedFile(config));
}

TEST_F(ConfigTest, PassThroughValuesAreSavedAsLoaded) {
    // All four values differ from their defaults, so a save that wrote defaults instead of what
    // was loaded would be caught.
    store(u"Version", text(u"1.0"));
    store(u"EditorMode", text(u"single"));
    store(u"SyncFirstline", binary({1}));
    store(u"ScrollBuffering", binary({0}));
    loaded().save();

    EXPECT_EQ(stored(u"Version"), text(u"1.0"));
    EXPECT_EQ(stored(u"EditorMode"), text(u"single"));
    EXPECT_EQ(stored(u"SyncFirstline"), binary({1}));
    EXPECT_EQ(stored(u"ScrollBuffering"), binary({0}));
}

TEST_F(ConfigTest, SaveLastFilenameOnFirstStartCreatesTheKeyWithThatValueAlone) {
    Config config = loaded();
    config.LastFilename = u"/notes/a.txt";
    // Changed in the record but not meant to be stored. The comparison with the defaults at the
    // end would show it if it had slipped through.
    config.InitMode = u"editor";
    config.saveLastFilename();

    EXPECT_EQ(storedNames(), std::vector<std::u16string>{u"LastFilename"});
    Config next = loaded();
    EXPECT_EQ(next.LastFilename, u"/notes/a.txt");
    EXPECT_EQ(savedFile(next), kFirstStartFile);
}

TEST_F(ConfigTest, SaveLastFilenameKeepsTheOtherStoredValues) {
    store(u"InitMode", text(u"editor"));
    Config config = loaded();
    // An empty name has to be written as an empty text; the last check tells that apart from a
    // missing value.
    config.LastFilename = u"";
    // Now the record and the store disagree, and the stored "editor" has to survive the short
    // save.
    config.InitMode = u"browser";
    config.saveLastFilename();

    EXPECT_EQ(stored(u"InitMode"), text(u"editor"));
    EXPECT_EQ(stored(u"LastFilename"), text(u""));
}

// Where the divider was left is written alone, beside what the key held.
TEST_F(ConfigTest, SaveBrowserRatiosWritesTheTwoRatiosAlone) {
    store(u"InitMode", text(u"editor"));
    Config config = loaded();
    // The two ratios differ from each other and from the default of 50, so a swapped pair or an
    // unwritten value is noticed.
    config.BrowserVerRatio = 30;
    config.BrowserHorRatio = 70;
    config.InitMode = u"browser";
    config.saveBrowserRatios();

    // The names are expected in name order, although InitMode was stored first.
    EXPECT_EQ(storedNames(),
              (std::vector<std::u16string>{u"BrowserHorRatio", u"BrowserVerRatio", u"InitMode"}));
    EXPECT_EQ(stored(u"InitMode"), text(u"editor"));
    Config next = loaded();
    EXPECT_EQ(next.BrowserVerRatio, 30);
    EXPECT_EQ(next.BrowserHorRatio, 70);
}

// A hand edit gone wrong costs that one value: it reads as its default, everything else loads,
// and neither saveLastFilename nor the missing-root reset's save loses a value it did not write.
TEST_F(ConfigTest, ADamagedLineCostsOnlyItsValueAndSavesKeepTheRest) {
    // The number has two hex digits where the store writes eight. The text ends in %000, one digit
    // short of an escape: the intact %0025 in the file below stands for the percent sign, code
    // 0x25.
    const std::string damaged[] = {"\"H1Size\"=number:0x14", "\"MacroTime\"=text:\"[hh]%000\""};
    dir.write("user.reg", "[\\Software\\Harrowfin Quorvane\\configs]\n"
                          "\"Macro1\"=text:\"[YYYY] 할 일 100%0025\"\n" +
                              damaged[0] + "\n" + damaged[1] +
                              "\n"
                              "\"H2Size\"=number:0x00000014\n"
                              "\"ViewerBorderTop\"=number:0x00000009\n"
                              "\"OtherTool\"=text:\"kept\"\n");
    Config config = loaded();
    EXPECT_EQ(config.Macro1, u"[YYYY] 할 일 100%");
    EXPECT_EQ(config.H1Size, 13);
    EXPECT_EQ(config.MacroTime, u"[hh]:[mm]:[ss]");
    EXPECT_EQ(config.H2Size, 20);
    EXPECT_EQ(config.ViewerBorderTop, 9);

    // Changes one value that the full save does not write, so what follows concerns the short save
    // alone.
    config.LastFilename = u"/notes/a.txt";
    config.saveLastFilename();
    Config next = loaded();
    // savedFile leaves out LastFilename and the border fields, so the next lines compare those
    // separately.
    EXPECT_EQ(savedFile(next), savedFile(config));
    EXPECT_EQ(next.LastFilename, u"/notes/a.txt");
    EXPECT_EQ(next.ViewerBorderTop, 9);
    // Config has no setting of this name; the line must outlast both kinds of save.
    EXPECT_EQ(stored(u"OtherTool"), text(u"kept"));
    // The short save must copy even the unreadable lines unchanged, so a slip of the hand can
    // still be mended afterwards.
    for (const std::string& line : damaged)
        EXPECT_NE(dir.read("user.reg").find(line + "\n"), std::string::npos) << line;

    // The reset writes what the record holds, so the damaged values now take their defaults.
    next.DefaultDir = u"/reset";
    next.save();
    Config last = loaded();
    EXPECT_EQ(savedFile(last), savedFile(next));
    EXPECT_EQ(last.Macro1, u"[YYYY] 할 일 100%");
    EXPECT_EQ(last.LastFilename, u"/notes/a.txt");
    EXPECT_EQ(last.ViewerBorderTop, 9);
    EXPECT_EQ(stored(u"OtherTool"), text(u"kept"));
    // The default 13 now stands in the store in place of the damaged line, which the loop below
    // expects to be gone.
    EXPECT_EQ(stored(u"H1Size"), number(13));
    for (const std::string& line : damaged)
        EXPECT_EQ(dir.read("user.reg").find(line), std::string::npos) << line;
}

} // namespace
