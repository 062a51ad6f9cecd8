/*
 * Checks how a saved window rectangle is moved and cut to fit the present screens, and how it is
 * kept in the user's store. The first test is pure geometry on fixed screens. The others write
 * through WindowPlacement::save or StoredKey into a temporary folder and read back with
 * WindowPlacement::load, which gives either a whole placement or nothing.
 */
#include "platform/WindowPlacement.h"

#include "platform/Registry.h"
#include "settings/Config.h"

#include "StoredKey.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::PixelRect;
using platform::WindowPlacement;

// A wide screen with a panel along its bottom and a smaller one to its right.
const std::vector<PixelRect> kScreens = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};

TEST(WindowPlacement, ComesBackOnAVisibleScreenArea) {
    struct Row {
        const char* name;
        // The numbers are left, top, width and height, so the second screen {1920, 0, 1280, 1024}
        // ends at 3200.
        PixelRect saved;
        PixelRect placed;
    } rows[] = {
        {"where it was", {100, 50, 480, 640}, {100, 50, 480, 640}},
        {"on the second screen", {2000, 100, 600, 400}, {2000, 100, 600, 400}},
        {"across both: on the one it overlaps most", {1800, 100, 600, 400}, {1920, 100, 600, 400}},
        {"partly below the panel", {100, 900, 480, 640}, {100, 410, 480, 640}},
        {"right of a screen that has gone", {4000, 100, 600, 400}, {2600, 100, 600, 400}},
        {"above and left of every screen", {-800, -900, 480, 640}, {0, 0, 480, 640}},
        {"larger than the area", {100, 100, 3000, 2000}, {0, 0, 1920, 1050}},
        {"larger than the small screen", {2000, 0, 1600, 1200}, {1920, 0, 1280, 1024}},
    };
    // A rectangle is moved just far enough to lie inside one area and is cut only when larger than
    // it. From 1800 to 2400 it has 120 pixels on the first screen and 480 on the second, so it
    // moves to 1920. Below the panel, the top becomes 1050 - 640 = 410; past the right edge, the
    // left becomes 3200 - 600 = 2600.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The flag has no part in the geometry and must come through unchanged.
        for (bool maximized : {false, true}) {
            WindowPlacement saved{row.saved, maximized};
            EXPECT_EQ(saved.onScreens(kScreens), (WindowPlacement{row.placed, maximized}));
        }
    }
    // With no screens there is nothing to fit to, so even a far-off place is kept.
    WindowPlacement anywhere{{-5000, 7000, 300, 200}};
    EXPECT_EQ(anywhere.onScreens({}), anywhere);
}

// The place is kept in the user's store under a key of its own.
class StoredPlacementTest : public ::testing::Test {
protected:
    // Makes a new Registry object on the same folder at each call, so load() does not read through
    // the object that saved.
    platform::Registry store() const {
        return platform::Registry(dir.path(), platform::Registry::Root::CurrentUser,
                                  platform::kWindowKey);
    }
    std::optional<WindowPlacement> load() const {
        platform::Registry r = store();
        return WindowPlacement::load(r);
    }

    // Declared before key, whose initializer uses dir.path(): members are built in this order and
    // destroyed in reverse.
    TempDir dir;
    StoredKey key{dir.path(), platform::kWindowKey};
};

TEST_F(StoredPlacementTest, RoundTripsBesideTheSettingsAndLeavesThemAlone) {
    EXPECT_EQ(load(), std::nullopt); // a first start
    StoredKey(dir.path(), Config::kKeyPath)
        .store({{u"InitMode", text(u"editor")}, {u"H1Size", number(20)}});
    // Taken before the first save, as the text that each later save has to leave in front.
    const std::string settings = dir.read("user.reg");

    // The second placement overwrites the first, and the negative left of the first checks that
    // the sign survives being stored as an unsigned number.
    for (WindowPlacement placement : {WindowPlacement{{-200, 64, 480, 640}, false},
                                      WindowPlacement{{10, 20, 1000, 700}, true}}) {
        platform::Registry r = store();
        ASSERT_TRUE(placement.save(r));
        EXPECT_EQ(load(), placement);
        // The settings' key comes first in the file and is as it was.
        EXPECT_EQ(dir.read("user.reg").substr(0, settings.size()), settings);
    }
    // Five names after two saves: values are replaced, not added again.
    EXPECT_EQ(key.names(),
              (std::vector<std::u16string>{u"Height", u"Left", u"Maximized", u"Top", u"Width"}));
    EXPECT_EQ(key.read(u"Left"), number(uint32_t(10)));
    platform::Registry settingsStore(dir.path(), platform::Registry::Root::CurrentUser,
                                     Config::kKeyPath);
    Config config(&settingsStore);
    config.load();
    EXPECT_EQ(config.InitMode, u"editor");
    EXPECT_EQ(config.H1Size, 20);
}

TEST_F(StoredPlacementTest, ADamagedValueIsIgnored) {
    // Numbers are stored as 32 bits without a sign, so a left of -200 is kept as 4294967096 and
    // must be read back as signed.
    const StoredKey::Values good = {{u"Left", number(uint32_t(-200))},
                                    {u"Top", number(30)},
                                    {u"Width", number(500)},
                                    {u"Height", number(600)},
                                    {u"Maximized", binary({1})}};
    struct Row {
        const char* name;
        std::u16string value;
        std::optional<SettingsStore::Value> stored; // nullopt: the value is missing
        // The four numbers are required and must make sense, or the whole placement is dropped.
        // The flag is optional: missing or of the wrong form it counts as false, while a single
        // byte of 2 counts as true just as 1 does.
        std::optional<WindowPlacement> loaded;
    } rows[] = {
        {"all there", u"Top", number(30), WindowPlacement{{-200, 30, 500, 600}, true}},
        {"a flag of another byte", u"Maximized", binary({2}),
         WindowPlacement{{-200, 30, 500, 600}, true}},
        {"no flag", u"Maximized", std::nullopt, WindowPlacement{{-200, 30, 500, 600}, false}},
        {"a flag of two bytes", u"Maximized", binary({1, 0}),
         WindowPlacement{{-200, 30, 500, 600}, false}},
        {"a flag as text", u"Maximized", text(u"1"), WindowPlacement{{-200, 30, 500, 600}, false}},
        {"no height", u"Height", std::nullopt, std::nullopt},
        {"a width as text", u"Width", text(u"500"), std::nullopt},
        {"a width of two bytes", u"Width", binary({0xf4, 0x01}), std::nullopt},
        {"no width at all", u"Width", number(0), std::nullopt},
        {"a negative height", u"Height", number(uint32_t(-600)), std::nullopt},
        {"a width beyond any screen", u"Width", number(0x7fffffff), std::nullopt},
        {"a left beyond any screen", u"Left", number(0x80000000), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from no file keeps a value of an earlier row from standing in for one that this
        // row leaves out.
        std::filesystem::remove(dir / "user.reg");
        StoredKey::Values values;
        for (const auto& [name, value] : good) {
            // Takes the good set with the one value named by the row replaced, or left out when
            // stored is empty.
            if (name != row.value)
                values.emplace_back(name, value);
            else if (row.stored)
                values.emplace_back(name, *row.stored);
        }
        key.store(values);
        EXPECT_EQ(load(), row.loaded);
    }
    // A line that no longer reads at all.
    dir.write("user.reg", "[\\Software\\Harrowfin Quorvane\\window]\n"
                          "\"Left\"=number:0x00000010\n\"Top\"=number:0x00000010\n"
                          "\"Width\"=number:0x0000zz00\n\"Height\"=number:0x00000100\n");
    // Three of the four numbers are well formed; the one with "zz" among its digits is enough for
    // nothing to be loaded.
    EXPECT_EQ(load(), std::nullopt);
}

} // namespace
