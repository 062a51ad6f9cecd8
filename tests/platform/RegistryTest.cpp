/*
 * Exercises a settings store that keeps its keys and values as text in user.reg, inside a
 * temporary folder. Most tests write with the fixture's store() and read back with read(),
 * comparing values or the file's exact text. Others drive Registry itself through its sequence:
 * createKey or openKey, then values, then closeKey, which is where a failed save is reported. The
 * later tests cover damaged lines, files that must not be touched, links, and writes that fail.
 */
#include "platform/Registry.h"

#include "ScopedFileSizeLimit.h"
#include "StoredKey.h"
#include "TempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::Registry;
using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;

constexpr char16_t kKey[] = u"\\Software\\Test\\configs";
constexpr size_t kLarge = StoredKey::kAnySize;

// Each test has its own temporary folder, so no test sees another's user.reg.
class RegistryTest : public ::testing::Test {
protected:
    // Returns a new object each time, so two of them share nothing but the files in the folder.
    Registry registry(const std::u16string& key = kKey,
                      Registry::Root root = Registry::Root::CurrentUser) const {
        return Registry(dir.path(), root, key);
    }

    // Values not named here keep what the file holds for them; the damaged-line tests rely on
    // that.
    void store(const StoredKey::Values& values, const std::u16string& key = kKey) const {
        StoredKey(dir.path(), key).store(values);
    }

    std::optional<Value> read(const std::u16string& name, size_t maxBytes = kLarge,
                              const std::u16string& key = kKey) const {
        return StoredKey(dir.path(), key).read(name, maxBytes);
    }

    // The order of directory entries is unspecified, so the result is compared only with lists of
    // one name.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempDir dir;
};

TEST_F(RegistryTest, EveryKindRoundTripsExactly) {
    const std::vector<std::pair<std::u16string, Value>> values = {
        {u"zero", number(0)},
        {u"colour", number(0x00770000)},
        {u"all bits", number(0xffffffff)},
        {u"flag", binary({1})},
        {u"no bytes", binary({})},
        {u"every byte", binary({0x00, 0x7f, 0x80, 0xff})},
        {u"empty text", text(u"")},
        {u"path", text(u"/home/u/My Notes/[draft] 100%.txt")},
        {u"korean", text(u"경고 확인")},
        {u"escapes", text(u"quote\" percent% line\nbreak\r\ttab")},
        {u"outside the BMP", text(u"\U0001F600")},
        {u"unpaired surrogates", text(std::u16string{u'a', 0xD800, u'b', 0xDC80})},
        {u"zero unit", text(std::u16string{u'x', 0, u'y'})},
        {u"name with \"quote\" = and %", number(7)},
    };
    // All the values go into one file together, so one that spoiled its line could also show up as
    // a fault in its neighbours.
    store(values);

    // The name is narrowed unit by unit for the failure message, which is enough because the names
    // in this table are ASCII.
    for (const auto& [name, value] : values)
        EXPECT_EQ(read(name), value) << std::string(name.begin(), name.end());
}

TEST_F(RegistryTest, FileIsReadableText) {
    store({{u"H1BgColor", number(0x770000)},
           {u"Flag", binary({1})},
           {u"Macro1", text(u"[YYYY] 100% \"x\"")}});

    // Values come out sorted by name, not in the order given. In text, a percent sign or quote
    // becomes % and four hex digits of its code unit: % is 0x25, hence %0025, and the quote is
    // %0022. Square brackets stay as they are inside the quotes.
    EXPECT_EQ(dir.read("user.reg"), "# Quorvane registry: HKEY_CURRENT_USER\n"
                                    "\n"
                                    "[\\Software\\Test\\configs]\n"
                                    "\"Flag\"=binary:01\n"
                                    "\"H1BgColor\"=number:0x00770000\n"
                                    "\"Macro1\"=text:\"[YYYY] 100%0025 %0022x%0022\"\n");
}

TEST_F(RegistryTest, ReadFailsWhenMissingOrLargerThanTheBufferOffered) {
    store({{u"128 units", text(std::u16string(128, u'a'))},
           {u"129 units", text(std::u16string(129, u'a'))}});

    // The limit counts bytes and text has two to a unit: 128 units are exactly 256 bytes and fit,
    // while 129 units need 258.
    EXPECT_TRUE(read(u"128 units", 256));
    EXPECT_FALSE(read(u"129 units", 256));
    EXPECT_TRUE(read(u"129 units", 258));
    EXPECT_FALSE(read(u"absent", 256));
    EXPECT_FALSE(read(u"128 units", 256, u"\\Software\\Other"));
}

TEST_F(RegistryTest, WritesNeedACreatedKeyAndDataThatSuitsTheKind) {
    Registry r = registry();
    EXPECT_FALSE(r.writeValue(u"before create", number(1)));
    ASSERT_TRUE(r.createKey());
    // A number is four bytes, so three are refused. Text has to be whole UTF-16 units, so the
    // three bytes on the next line are refused too.
    EXPECT_FALSE(r.writeValue(u"short number", {Kind::Number, {1, 2, 3}}));
    EXPECT_FALSE(r.writeValue(u"odd text", {Kind::Text, {'a', 0, 'b'}}));
    EXPECT_TRUE(r.writeValue(u"good", number(1)));
    r.closeKey();

    ASSERT_TRUE(r.openKey());
    // The refused writes left no trace; only the accepted name is in the key.
    EXPECT_EQ(r.valueNames(), std::vector<std::u16string>{u"good"});
    // openKey gives read access, so writing needs createKey even when the key already exists.
    EXPECT_FALSE(r.writeValue(u"read-only", number(1)));
    r.closeKey();
}

TEST_F(RegistryTest, KeysAndRootsAreKeptApart) {
    store({{u"a", number(1)}}, u"\\First");
    store({{u"b", number(2)}}, u"\\Second");
    // Comes back to the first key after another one has been written, so the new value must
    // replace the old within its own key and leave the second alone.
    store({{u"a", number(3)}}, u"\\First");
    Registry machine = registry(platform::kGlyphCacheKey, Registry::Root::LocalMachine);
    ASSERT_TRUE(machine.createKey());
    machine.writeValue(platform::kGlyphCacheLimit, number(0x4000));
    machine.closeKey();

    EXPECT_EQ(read(u"a", kLarge, u"\\First"), number(3));
    EXPECT_EQ(read(u"b", kLarge, u"\\Second"), number(2));
    // The same key path and value name under the current user stay empty, although the machine's
    // root now holds them.
    EXPECT_FALSE(read(platform::kGlyphCacheLimit, kLarge, platform::kGlyphCacheKey));
    ASSERT_TRUE(machine.openKey());
    // Four bytes is the exact size of a number, so a limit equal to the size is enough.
    EXPECT_EQ(machine.readValue(platform::kGlyphCacheLimit, 4), number(0x4000));
}

TEST_F(RegistryTest, SaveCreatesTheFolderAndAKeyWithoutValues) {
    Registry r(dir / "a/b", Registry::Root::CurrentUser, kKey);
    // Opening a key that is not there fails; it takes createKey and closeKey to bring the missing
    // folders and the file into being.
    EXPECT_FALSE(r.openKey());
    ASSERT_TRUE(r.createKey());
    r.closeKey();

    EXPECT_TRUE(fs::exists(dir / "a/b/user.reg"));
    EXPECT_TRUE(r.openKey());
    // A key with no values is still recorded in the file, so it can be opened and lists nothing.
    EXPECT_TRUE(r.valueNames().empty());
}

// Each damaged line costs only its own value ("m"): the values around it load, reading leaves
// the file as it was, and a save of another value writes the line back as it was, where it
// again reads as nothing.
TEST_F(RegistryTest, ADamagedLineCostsOnlyItsValue) {
    const std::string key = "[\\Software\\Test\\configs]\n";
    const std::string before = "\"before\"=number:0x00000001\n";
    const std::string after = "\"after\"=text:\"kept\"\n";
    const struct {
        const char* name;
        std::string damaged; // the lines a save must write back
        std::string file{};  // when empty: the damaged lines between the two values
    } rows[] = {
        {"number of 7 digits", "\"m\"=number:0x0000001\n"},
        {"number not hex", "\"m\"=number:0x0000000g\n"},
        {"odd binary digits", "\"m\"=binary:012\n"},
        {"unknown kind", "\"m\"=dword:00000001\n"},
        {"unterminated text", "\"m\"=text:\"abc\n"},
        {"quote inside text", "\"m\"=text:\"a\"b\"\n"},
        {"two-digit escape at the end", "\"m\"=text:\"%00\"\n"},
        {"three-digit escape at the end", "\"m\"=text:\"%000\"\n"},
        {"bad escape digits", "\"m\"=text:\"%zzzz\"\n"},
        {"name without equals", "\"m\" text:\"a\"\n"},
        {"unterminated name", "\"m=number:0x00000001\n"},
        {"stray line", "garbage\n"},
        {"bytes that are not UTF-8", "\"m\"=text:\"\xff\xfe\"\n"},
        {"NUL and control bytes", std::string("\0\x01\x02\xff\n", 5)},
        {"name given twice: the first counts", "\"before\"=number:0x00000002\n"},
        {"value before any key", "\"m\"=number:0x00000002\n",
         "\"m\"=number:0x00000002\n" + key + before + after},
        {"key whose path is damaged", "[%zz]\n\"m\"=number:0x00000002\n",
         key + before + after + "[%zz]\n\"m\"=number:0x00000002\n"},
        {"truncated mid-line", "\"m\"=tex\n", key + before + after + "\"m\"=tex"},
        {"key given twice is one key", "", key + before + "[\\Other]\n" + key + after},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Unless the row brings a whole file, the damaged lines sit between two good values, so
        // reading has to recover after them as well as before.
        const std::string file = row.file.empty() ? key + before + row.damaged + after : row.file;
        dir.write("user.reg", file);
        EXPECT_EQ(read(u"before"), number(1));
        EXPECT_EQ(read(u"after"), text(u"kept"));
        EXPECT_FALSE(read(u"m"));
        // Compared before the save below, which does rewrite the file.
        EXPECT_EQ(dir.read("user.reg"), file);

        store({{u"new", number(3)}});
        // The row for a file cut off in mid-line expects a line break after the fragment: the save
        // ends the line, so that whatever follows does not run into it.
        EXPECT_NE(dir.read("user.reg").find(row.damaged), std::string::npos);
        EXPECT_EQ(read(u"before"), number(1));
        EXPECT_EQ(read(u"after"), text(u"kept"));
        EXPECT_EQ(read(u"new"), number(3));
        EXPECT_FALSE(read(u"m"));
    }
}

TEST_F(RegistryTest, DamagedLinesGoBackWhereTheyStayUnreadUntilTheirValueIsWritten) {
    // Lines outside any readable key are gathered between the header and the first good key:
    // "early", which came before every key, then the damaged key line with its "b". They have to
    // stay above the good key, because "b" placed under it would start to read as one of its
    // values.
    const std::string outsideTheKey = "# Quorvane registry: HKEY_CURRENT_USER\n"
                                      "\"early\"=number:0x00000001\n"
                                      "[%zz]\n"
                                      "\"b\"=number:0x00000002\n"
                                      "\n"
                                      "[\\Software\\Test\\configs]\n";
    dir.write("user.reg", "\"early\"=number:0x00000001\n"
                          "[\\Software\\Test\\configs]\n"
                          "\"H1Size\"=number:0x14\n"
                          "\"a\"=number:0x00000001\n"
                          "\"a\"=number:0x00000002\n"
                          "[%zz]\n"
                          "\"b\"=number:0x00000002\n");
    store({{u"c", number(3)}});
    // Within the key the readable values come first, sorted, and the unread lines follow. The
    // second "a" must stay behind the first, since the first one counts: moved ahead, it would
    // change the value from 1 to 2.
    EXPECT_EQ(dir.read("user.reg"), outsideTheKey + "\"a\"=number:0x00000001\n"
                                                    "\"c\"=number:0x00000003\n"
                                                    "\"H1Size\"=number:0x14\n"
                                                    "\"a\"=number:0x00000002\n");

    // Writing a value drops the unread lines of the same name, so the short H1Size and the second
    // "a" both go. 20 is 0x14, now padded to eight digits. Capitals sort before small letters,
    // which puts H1Size ahead of "a".
    store({{u"H1Size", number(20)}, {u"a", number(1)}});
    EXPECT_EQ(dir.read("user.reg"), outsideTheKey + "\"H1Size\"=number:0x00000014\n"
                                                    "\"a\"=number:0x00000001\n"
                                                    "\"c\"=number:0x00000003\n");
}

// Such a file reads as holding no keys, cannot be opened for writing and is never replaced: a
// save would lose whatever it holds.
// What a path shows without following it, and what a link there leads to: a save that wrote
// through it, or replaced it, changes this.
std::string snapshot(const fs::path& path) {
    std::error_code ec;
    // Looks at the path itself, so a link shows as a link whatever it leads to.
    const fs::file_status own = fs::symlink_status(path, ec);
    std::string shown = std::to_string(int(own.type()));
    if (fs::is_symlink(own))
        shown += " -> " + fs::read_symlink(path, ec).string();
    // These calls do follow links, so the text of a link's target is part of the snapshot. With an
    // error code, a broken or looping link gives false instead of throwing. The test for a regular
    // file also keeps a FIFO from being opened, which would block, and the size limit leaves large
    // files out.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) < 1024) {
        std::ifstream in(path, std::ios::binary);
        shown += ": " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return shown;
}

// A file that is not a store file, or that cannot be read, reads as no keys and is never
// written: not replaced, not written through when it is a link, nothing made beside it.
TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverReplaced) {
    using Reason = StoreResult::Reason;
    // Valid store text, so that the oversized row fails on size alone: these bytes plus 16 << 20 =
    // 16777216 more come to just over 16 MiB.
    const std::string good = "[\\Software\\Test\\configs]\n\"n\"=number:0x00000001\n";
    TempDir elsewhere;
    const fs::path user = dir / "user.reg";
    std::string randomBytes;
    // A linear congruential generator with a fixed start, so the bytes are the same on each run.
    // The 32-bit arithmetic wraps by definition, and each step adds the low byte of x >> 16.
    for (uint32_t x = 12345; randomBytes.size() < 4096;) {
        x = x * 1103515245 + 12345;
        randomBytes += char(x >> 16);
    }
    const struct {
        const char* name;
        std::function<void()> make;
        Reason reason;
    } rows[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(user.c_str(), 0600), 0); }, Reason::SpecialFile},
        {"folder", [&] { dir.mkdir("user.reg"); }, Reason::Folder},
        {"over 16 MiB", [&] { dir.write("user.reg", good + std::string(16 << 20, '#')); },
         Reason::TooLarge},
        {"a link to nothing", [&] { fs::create_symlink(elsewhere / "none.reg", user); },
         Reason::BrokenLink},
        {"links that loop",
         [&] {
             // Two links that point at each other, so following either never arrives at a file.
             fs::create_symlink(elsewhere / "loop.reg", user);
             fs::create_symlink(user, elsewhere / "loop.reg");
         },
         Reason::BrokenLink},
        {"a link to another program's file",
         [&] {
             elsewhere.write("passwd", "root:x:0:0:root:/root:/bin/bash\n"
                                       "tester:x:1000:1000::/home/tester:/bin/sh\n");
             fs::create_symlink(elsewhere / "passwd", user);
         },
         Reason::NotSettings},
        {"random bytes", [&] { dir.write("user.reg", randomBytes); }, Reason::NotSettings},
        {"another program's sections",
         [&] { dir.write("user.reg", "[core]\n\tbare = false\n[user]\n\tname = tester\n"); },
         Reason::NotSettings},
        {"comments alone", [&] { dir.write("user.reg", "# my own notes\n"); }, Reason::NotSettings},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // remove_all takes away a link but not its target, so the file made in the other folder is
        // still there for the checks after the loop.
        fs::remove_all(user);
        fs::remove_all(elsewhere / "loop.reg");
        row.make();
        const std::string before = snapshot(user);
        std::error_code ec;
        // The snapshot leaves out the contents of large files, so their size is kept separately
        // for comparison.
        const std::uintmax_t size = fs::is_regular_file(user, ec) ? fs::file_size(user) : 0;

        Registry r = registry();
        EXPECT_FALSE(r.openKey());
        EXPECT_EQ(r.lastResult().reason, row.reason);
        EXPECT_FALSE(r.readValue(u"n", kLarge));
        // Creating is refused for the same reason as opening. The write and the close after it
        // must then fail as well, without touching the file.
        EXPECT_FALSE(r.createKey());
        EXPECT_EQ(r.lastResult().reason, row.reason);
        // The path reported is user.reg itself, even where it is a link and the trouble lies in
        // its target.
        EXPECT_EQ(r.lastResult().file, user.u16string());
        EXPECT_FALSE(r.writeValue(u"n", number(2)));
        EXPECT_FALSE(r.closeKey());

        EXPECT_EQ(snapshot(user), before);
        if (fs::is_regular_file(user, ec)) {
            EXPECT_EQ(fs::file_size(user), size);
        }
        // No temporary file or copy may appear next to the refused one.
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"user.reg"});
    }
    EXPECT_EQ(elsewhere.read("passwd").substr(0, 5), "root:");
    // A save that followed the broken link would have created its target.
    EXPECT_FALSE(fs::exists(elsewhere / "none.reg"));
}

// Whatever holds nothing a save could lose, or reads as a store file, is written: through a
// link too, which stays a link.
TEST_F(RegistryTest, AStoreFileIsWrittenThroughALinkAsWell) {
    TempDir elsewhere;
    const fs::path user = dir / "user.reg";
    const struct {
        const char* name;
        std::function<void()> make;
        // For a link this is the target, which must receive the text while the link stays in
        // place.
        fs::path written; // where the values land
    } rows[] = {
        {"an empty file", [&] { dir.write("user.reg", ""); }, user},
        {"the header alone",
         [&] { dir.write("user.reg", "# Quorvane registry: HKEY_CURRENT_USER\n"); }, user},
        {"a key without its header", [&] { dir.write("user.reg", "[\\Software\\Other]\n"); }, user},
        {"a link to a store file",
         [&] {
             elsewhere.write("kept.reg",
                             "[\\Software\\Test\\configs]\n\"old\"=number:0x00000001\n");
             fs::create_symlink(elsewhere / "kept.reg", user);
         },
         elsewhere / "kept.reg"},
        {"a link to an empty file",
         [&] {
             elsewhere.write("kept.reg", "");
             fs::create_symlink(elsewhere / "kept.reg", user);
         },
         elsewhere / "kept.reg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(user);
        row.make();
        // Noted before the save, because replacing the link with a plain file would otherwise go
        // unseen: the values would still read back.
        const bool link = fs::is_symlink(user);
        Registry r = registry();
        ASSERT_TRUE(r.createKey());
        EXPECT_TRUE(r.writeValue(u"n", number(2)));
        EXPECT_TRUE(r.closeKey());
        EXPECT_TRUE(r.lastResult().ok());
        EXPECT_EQ(fs::is_symlink(user), link);
        EXPECT_EQ(read(u"n"), number(2));
        // Reads the expected target directly rather than through user.reg, which shows that the
        // new text really landed there.
        std::ifstream in(row.written);
        const std::string held(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(held.find("\"n\"=number:0x00000002"), std::string::npos) << held;
    }
}

// Every value reads, and a save writes the file afresh with no stray line for the mark.
TEST_F(RegistryTest, ToleratesByteOrderMarkCommentsBlankLinesAndCrLf) {
    const struct {
        const char* name;
        std::string file;
    } rows[] = {
        {"a mark before a comment",
         "\xEF\xBB\xBF# hand-edited\r\n\r\n[\\Software\\Test\\configs]\r\n"
         "\"n\"=number:0x0000002A\r\n\"t\"=text:\"a%000Ab\"\r\n"},
        {"a mark directly before the first key",
         "\xEF\xBB\xBF[\\Software\\Test\\configs]\n"
         "\"n\"=number:0x0000002A\n\"t\"=text:\"a%000Ab\"\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dir.write("user.reg", row.file);
        EXPECT_EQ(read(u"n"), number(42));
        // Exactly four digits belong to the escape, so in "a%000Ab" the unit is 0x000A, a line
        // feed, and the b after it is ordinary text.
        EXPECT_EQ(read(u"t"), text(u"a\nb"));

        store({{u"new", number(3)}});
        // The rewritten file has the standard header, plain line feeds and small hex digits, so
        // 0x0000002A becomes 0x0000002a. The byte order mark and the hand-written comment are not
        // carried over.
        EXPECT_EQ(dir.read("user.reg"), "# Quorvane registry: HKEY_CURRENT_USER\n"
                                        "\n"
                                        "[\\Software\\Test\\configs]\n"
                                        "\"n\"=number:0x0000002a\n"
                                        "\"new\"=number:0x00000003\n"
                                        "\"t\"=text:\"a%000ab\"\n");
    }
}

// A write that fails part-way (here: the file size limit, as on a full disk) must leave the old
// file as it was and no temporary file behind.
TEST_F(RegistryTest, FailedWriteLeavesTheOldFile) {
    store({{u"n", number(1)}});
    const std::string before = dir.read("user.reg");

    {
        // The text alone takes 8192 bytes in the file, twice the limit, so the write cannot
        // finish. store() returns nothing, so the failure has to be judged from the folder
        // afterwards. The braces end the limit's scope before those checks.
        ScopedFileSizeLimit limit(4096);
        store({{u"big", text(std::u16string(8192, u'x'))}});
    }

    EXPECT_EQ(dir.read("user.reg"), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"user.reg"});
}

TEST_F(RegistryTest, UnwritableFolderLeavesNothingBehind) {
    dir.write("not a folder", "x");
    // The store's folder is really a regular file, so neither a folder nor a user.reg can be made
    // there.
    Registry r(dir / "not a folder", Registry::Root::CurrentUser, kKey);
    // Creating the key and writing the value both succeed, because nothing has to reach the disk
    // yet. The failure comes out when closeKey saves, so a caller has to check that result too.
    ASSERT_TRUE(r.createKey());
    EXPECT_TRUE(r.writeValue(u"n", number(1)));
    EXPECT_FALSE(r.closeKey());
    EXPECT_EQ(r.lastResult().reason, StoreResult::Reason::WriteFailed);

    EXPECT_EQ(dir.read("not a folder"), "x");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"not a folder"});
}

} // namespace
