#include "platform/Registry.h"

#include "StoredKey.h"
#include "TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::Registry;
using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;

constexpr char16_t kKey[] = u"\\Software\\Test\\configs";
constexpr size_t kLarge = StoredKey::kAnySize;

class RegistryTest : public ::testing::Test {
protected:
    Registry registry(const std::u16string& key = kKey,
                      Registry::Root root = Registry::Root::CurrentUser) const {
        return Registry(dir.path(), root, key);
    }

    void store(const StoredKey::Values& values, const std::u16string& key = kKey) const {
        StoredKey(dir.path(), key).store(values);
    }

    std::optional<Value> read(const std::u16string& name, size_t maxBytes = kLarge,
                              const std::u16string& key = kKey) const {
        return StoredKey(dir.path(), key).read(name, maxBytes);
    }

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
    store(values);

    for (const auto& [name, value] : values)
        EXPECT_EQ(read(name), value) << std::string(name.begin(), name.end());
}

TEST_F(RegistryTest, FileIsReadableText) {
    store({{u"H1BgColor", number(0x770000)},
           {u"Flag", binary({1})},
           {u"Macro1", text(u"[YYYY] 100% \"x\"")}});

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
    EXPECT_FALSE(r.writeValue(u"short number", {Kind::Number, {1, 2, 3}}));
    EXPECT_FALSE(r.writeValue(u"odd text", {Kind::Text, {'a', 0, 'b'}}));
    EXPECT_TRUE(r.writeValue(u"good", number(1)));
    r.closeKey();

    ASSERT_TRUE(r.openKey());
    EXPECT_EQ(r.valueNames(), std::vector<std::u16string>{u"good"});
    EXPECT_FALSE(r.writeValue(u"read-only", number(1)));
    r.closeKey();
}

TEST_F(RegistryTest, KeysAndRootsAreKeptApart) {
    store({{u"a", number(1)}}, u"\\First");
    store({{u"b", number(2)}}, u"\\Second");
    store({{u"a", number(3)}}, u"\\First");
    Registry machine = registry(platform::kGlyphCacheKey, Registry::Root::LocalMachine);
    ASSERT_TRUE(machine.createKey());
    machine.writeValue(platform::kGlyphCacheLimit, number(0x4000));
    machine.closeKey();

    EXPECT_EQ(read(u"a", kLarge, u"\\First"), number(3));
    EXPECT_EQ(read(u"b", kLarge, u"\\Second"), number(2));
    EXPECT_FALSE(read(platform::kGlyphCacheLimit, kLarge, platform::kGlyphCacheKey));
    ASSERT_TRUE(machine.openKey());
    EXPECT_EQ(machine.readValue(platform::kGlyphCacheLimit, 4), number(0x4000));
}

TEST_F(RegistryTest, SaveCreatesTheFolderAndAKeyWithoutValues) {
    Registry r(dir / "a/b", Registry::Root::CurrentUser, kKey);
    EXPECT_FALSE(r.openKey());
    ASSERT_TRUE(r.createKey());
    r.closeKey();

    EXPECT_TRUE(fs::exists(dir / "a/b/user.reg"));
    EXPECT_TRUE(r.openKey());
    EXPECT_TRUE(r.valueNames().empty());
}

// Each file reads as holding no keys and stays byte for byte as it was.
TEST_F(RegistryTest, CorruptFileReadsAsEmptyAndIsLeftUntilTheNextSave) {
    const std::string good = "[\\Software\\Test\\configs]\n\"n\"=number:0x00000001\n";
    const struct {
        const char* name;
        std::string file;
    } rows[] = {
        {"value before any key", "\"n\"=number:0x00000001\n" + good},
        {"key given twice", good + good},
        {"name given twice", good + "\"n\"=number:0x00000002\n"},
        {"number of 7 digits", good + "\"m\"=number:0x0000001\n"},
        {"number not hex", good + "\"m\"=number:0x0000000g\n"},
        {"odd binary digits", good + "\"m\"=binary:012\n"},
        {"unknown kind", good + "\"m\"=dword:00000001\n"},
        {"unterminated text", good + "\"m\"=text:\"abc\n"},
        {"quote inside text", good + "\"m\"=text:\"a\"b\"\n"},
        {"short escape", good + "\"m\"=text:\"%00\"\n"},
        {"bad escape digits", good + "\"m\"=text:\"%zzzz\"\n"},
        {"name without equals", good + "\"m\" text:\"a\"\n"},
        {"stray line", good + "garbage\n"},
        {"bytes that are not UTF-8", good + "\"m\"=text:\"\xff\xfe\"\n"},
        {"truncated mid-line", good + "\"m\"=tex"},
        {"binary file", std::string("\0\x01\x02\xff", 4)},
    };
    dir.write("user.reg", good);
    ASSERT_EQ(read(u"n"), number(1));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dir.write("user.reg", row.file);
        Registry r = registry();
        EXPECT_FALSE(r.openKey());
        EXPECT_FALSE(r.readValue(u"n", kLarge));
        r.closeKey();
        EXPECT_EQ(dir.read("user.reg"), row.file);
    }
}

// Neither may block the read or be replaced by a save.
TEST_F(RegistryTest, AStoreThatIsNotAFileReadsAsEmpty) {
    ASSERT_EQ(::mkfifo((dir / "user.reg").c_str(), 0600), 0);
    store({{u"n", number(1)}});
    EXPECT_FALSE(read(u"n"));
    EXPECT_TRUE(fs::is_fifo(dir / "user.reg"));

    fs::remove(dir / "user.reg");
    dir.mkdir("user.reg");
    store({{u"n", number(1)}});
    EXPECT_FALSE(read(u"n"));
    EXPECT_TRUE(fs::is_directory(dir / "user.reg"));
}

TEST_F(RegistryTest, SaveReplacesACorruptFile) {
    dir.write("user.reg", "\"n\"=number:0x00000001\n");
    Registry r = registry();
    EXPECT_FALSE(r.openKey());
    r.closeKey();
    EXPECT_EQ(dir.read("user.reg"), "\"n\"=number:0x00000001\n");

    store({{u"m", number(2)}});
    EXPECT_EQ(read(u"m"), number(2));
    EXPECT_FALSE(read(u"n"));
}

TEST_F(RegistryTest, ToleratesByteOrderMarkCommentsBlankLinesAndCrLf) {
    dir.write("user.reg", "\xEF\xBB\xBF# hand-edited\r\n\r\n[\\Software\\Test\\configs]\r\n"
                          "\"n\"=number:0x0000002A\r\n\"t\"=text:\"a%000Ab\"\r\n");
    EXPECT_EQ(read(u"n"), number(42));
    EXPECT_EQ(read(u"t"), text(u"a\nb"));
}

// A write that fails part-way (here: the file size limit, as on a full disk) must leave the old
// file as it was and no temporary file behind.
TEST_F(RegistryTest, FailedWriteLeavesTheOldFile) {
    store({{u"n", number(1)}});
    const std::string before = dir.read("user.reg");

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    store({{u"big", text(std::u16string(8192, u'x'))}});
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(dir.read("user.reg"), before);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"user.reg"});
}

TEST_F(RegistryTest, UnwritableFolderLeavesNothingBehind) {
    dir.write("not a folder", "x");
    Registry r(dir / "not a folder", Registry::Root::CurrentUser, kKey);
    ASSERT_TRUE(r.createKey());
    EXPECT_TRUE(r.writeValue(u"n", number(1)));
    r.closeKey();

    EXPECT_EQ(dir.read("not a folder"), "x");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"not a folder"});
}

} // namespace
