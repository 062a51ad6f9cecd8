/*
 * Checks where the main window opens and what place it leaves behind when it closes, with the
 * settings folder as the link between one run and the next. One test writes values under the
 * window's key and builds a window from them. The others close a window, read the stored place
 * back and build a second Program and window on the same folder. A window takes its place when it
 * is constructed, so stored values and the look must be set before that.
 */
#include "ProgramSetup.h"

#include "platform/WindowPlacement.h"
#include "resources/ResourceIds.h"

#include "StoredKey.h"

#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using platform::PixelRect;
using platform::WindowPlacement;

// The expectations are worked out from the screen the test runs on; the available area leaves out
// what the desktop keeps for panels.
QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// pos() includes any window frame and size() does not. This is the pair that move() and resize()
// set, whereas geometry() would give the corner inside the frame.
QRect placeOf(const QWidget& window) {
    return QRect(window.pos(), window.size());
}

// The place the window's settings folder holds, as the next start reads it.
std::optional<WindowPlacement> stored(const std::filesystem::path& configFolder) {
    // Opens a store of its own on the folder, so the result is what was saved there and not what
    // the window remembers.
    platform::Registry store(configFolder, platform::Registry::Root::CurrentUser,
                             platform::kWindowKey);
    return WindowPlacement::load(store);
}

TEST(MainWindowPlacement, OpensWhereItClosedOnTheScreenThereIs) {
    const QRect area = screenArea();
    // 1100 by 700, cut to the screen: on an available area of 800 by 600 it becomes 800 by 600.
    const QSize firstStart = QSize(1100, 700).boundedTo(area.size());
    // No saved values means a first start. On an 800 by 600 area at the origin, the off-screen row
    // (Left 5000, Top -5000, passed as unsigned) must open at x = 799 + 1 - 300 = 500 and y = 0,
    // its size kept. One value of the wrong type makes the whole saved place count for nothing.
    struct Row {
        const char* name;
        std::optional<StoredKey::Values> saved;
        QRect opened;
        bool handheld = false;
    } rows[] = {
        {"a first start", std::nullopt, QRect(QPoint(), firstStart)},
        {"a first start in the handheld look", std::nullopt,
         QRect(QPoint(), QSize(480, 640).boundedTo(area.size())), true},
        {"where it was",
         StoredKey::Values{{u"Left", number(50)},
                           {u"Top", number(40)},
                           {u"Width", number(300)},
                           {u"Height", number(200)}},
         QRect(50, 40, 300, 200)},
        {"off the screen",
         StoredKey::Values{{u"Left", number(5000)},
                           {u"Top", number(uint32_t(-5000))},
                           {u"Width", number(300)},
                           {u"Height", number(200)}},
         QRect(area.right() + 1 - 300, area.top(), 300, 200)},
        {"larger than the screen",
         StoredKey::Values{{u"Left", number(10)},
                           {u"Top", number(10)},
                           {u"Width", number(9000)},
                           {u"Height", number(9000)}},
         area},
        {"damaged",
         StoredKey::Values{{u"Left", number(50)},
                           {u"Top", number(40)},
                           {u"Width", text(u"300")},
                           {u"Height", number(200)}},
         QRect(QPoint(), firstStart)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir config;
        if (row.saved)
            StoredKey(config.path(), platform::kWindowKey).store(*row.saved);
        Program program(config.path());
        program.config.HandheldLook = row.handheld;
        MainWindow window(program);
        // After a first start only the size is compared, so the corner given in those rows has no
        // meaning.
        if (row.saved)
            EXPECT_EQ(placeOf(window), row.opened);
        else
            EXPECT_EQ(window.size(), row.opened.size());
        EXPECT_FALSE(window.isMaximized());
    }
}

// Whichever way the window goes, its place is there for the next start, and the settings stay
// as they were saved.
TEST(MainWindowPlacement, IsSavedWheneverTheWindowCloses) {
    struct Row {
        const char* name;
        std::function<void(ProgramSetup&)> close;
    } rows[] = {
        {"the browser's Exit", [](ProgramSetup& p) { p.window.onCommand(res::BROWSER_EXIT); }},
        {"the close command", [](ProgramSetup& p) { p.window.onCommand(res::IDM_MAIN_CLOSE); }},
        {"the window manager", [](ProgramSetup& p) { p.window.close(); }},
    };
    const QRect place(70, 60, 320, 280);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramSetup p;
        // Saved before the window closes, so the reload further down can show that closing left
        // these settings in place.
        p.program.config.save();
        p.start();
        p.window.move(place.topLeft());
        p.window.resize(place.size());
        // Lets the move and the resize arrive before the window is closed, since the place stored
        // is compared with them.
        QApplication::processEvents();
        row.close(p);
        QApplication::processEvents();
        EXPECT_FALSE(p.window.isVisible());
        EXPECT_EQ(stored(p.dir / "config"),
                  (WindowPlacement{{place.x(), place.y(), place.width(), place.height()}}));

        Program again(p.dir / "config");
        again.config.load();
        EXPECT_EQ(again.config.DefaultDir, ProgramSetup::u16(p.memo));
        MainWindow next(again);
        EXPECT_EQ(placeOf(next), place);
    }
}

TEST(MainWindowPlacement, AMaximisedWindowComesBackMaximisedOverItsNormalPlace) {
    ProgramSetup p;
    p.start();
    p.window.move(40, 30);
    p.window.resize(300, 250);
    QApplication::processEvents();
    // Maximised only after the normal size has been set and its events handled, so that there is a
    // normal place to store beneath the maximised state.
    p.window.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(p.window.isMaximized());
    p.window.onCommand(res::IDM_MAIN_CLOSE);
    std::optional<WindowPlacement> saved = stored(p.dir / "config");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->maximized);
    EXPECT_EQ(saved->normal.width, 300);
    EXPECT_EQ(saved->normal.height, 250);

    Program again(p.dir / "config");
    MainWindow next(again);
    next.show();
    QApplication::processEvents();
    EXPECT_TRUE(next.isMaximized());
    // Leaving the maximised state brings out the size underneath, which shows that the new window
    // took over both parts of what was stored.
    next.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(next.size(), QSize(300, 250));
}

} // namespace
