// The settings file as the whole program meets it: one that must not or cannot be written is
// told once a run, at start or at the first save that fails, and never written.
#include "ProgramSetup.h"

#include "browser/PaneDivider.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the path shows without following it, and the bytes it leads to.
std::string snapshot(const fs::path& path) {
    std::error_code ec;
    std::string shown = std::to_string(int(fs::symlink_status(path, ec).type()));
    if (fs::is_symlink(path, ec))
        shown += " -> " + fs::read_symlink(path, ec).string();
    if (fs::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        shown += ": " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return shown;
}

TEST(SettingsFile, OneThatIsNotWrittenIsToldOnceAndLeftAsItIs) {
    TempDir elsewhere;
    elsewhere.write("profile", "export PATH=/usr/bin\n");
    struct Row {
        const char* name;
        std::function<void(const fs::path& folder)> make;
        bool toldAtStart;
    } rows[] = {
        {"a link to another program's file",
         [&](const fs::path& folder) {
             fs::create_directories(folder);
             fs::create_symlink(elsewhere / "profile", folder / "user.reg");
         },
         true},
        {"random bytes",
         [](const fs::path& folder) {
             fs::create_directories(folder);
             std::ofstream(folder / "user.reg", std::ios::binary) << "\x8f\x03\xffq\x1b\xe4\n\x07";
         },
         true},
        {"a folder", [](const fs::path& folder) { fs::create_directories(folder / "user.reg"); },
         true},
        {"a folder that takes no file",
         [](const fs::path& folder) {
             fs::create_directories(folder);
             std::ofstream(folder / "user.reg") << "[\\Software\\Harrowfin Quorvane\\configs]\n";
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramSetup p;
        const fs::path folder = p.dir / "config";
        const fs::path file = folder / "user.reg";
        row.make(folder);
        if (!row.toldAtStart && ::access(folder.c_str(), W_OK) == 0) {
            fs::permissions(folder, fs::perms::owner_all);
            continue; // a privileged user writes anyway
        }
        const std::string before = snapshot(file);
        p.program.config.load();
        p.program.config.DefaultDir = ProgramSetup::u16(p.memo);
        p.start();
        EXPECT_EQ(p.boxes.shown().size(), row.toldAtStart ? 1u : 0u);

        p.window.onCommand(res::BROWSER_EXIT); // the last file name, then the window's place
        QApplication::processEvents();
        EXPECT_FALSE(p.window.isVisible());
        ASSERT_EQ(p.boxes.shown().size(), 1u);
        EXPECT_EQ(p.boxes.shown()[0].caption, u"Warning");
        EXPECT_NE(p.boxes.shown()[0].text.find(file.u16string()), std::u16string::npos);
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(snapshot(file), before);
    }
    EXPECT_EQ(elsewhere.read("profile"), "export PATH=/usr/bin\n");
}

// The saves the program makes on its own, when the file has turned into something it must not
// write since the start: the first one is told, naming the file, and the file is left as it is.
TEST(SettingsFile, ASaveOfItsOwnThatWritesNothingIsTold) {
    struct Row {
        const char* name;
        std::function<void(ProgramSetup&)> save;
    } rows[] = {
        {"the divider let go",
         [](ProgramSetup& p) {
             PaneDivider* divider = p.program.browser.divider();
             ASSERT_NE(divider, nullptr);
             const QPoint grip = divider->rect().center();
             const QPoint moved = grip + QPoint(20, 20);
             QTest::mousePress(divider, Qt::LeftButton, {}, grip);
             QTest::mouseMove(divider, moved);
             QTest::mouseRelease(divider, Qt::LeftButton, {}, moved);
         }},
        {"Exit", [](ProgramSetup& p) { p.window.onCommand(res::BROWSER_EXIT); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramSetup p(platform::Look::Desktop);
        p.start();
        ASSERT_TRUE(p.boxes.shown().empty());
        const fs::path file = p.dir / "config" / "user.reg";
        fs::remove(file);
        fs::create_directories(file);
        row.save(p);
        QApplication::processEvents();
        ASSERT_EQ(p.boxes.shown().size(), 1u);
        EXPECT_EQ(p.boxes.shown()[0].caption, u"Warning");
        EXPECT_NE(p.boxes.shown()[0].text.find(file.u16string()), std::u16string::npos);
        EXPECT_TRUE(fs::is_empty(file));
    }
}

} // namespace
