#include "platform/Screen.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// The tests run on the offscreen platform, whose screen has 96 pixels per inch; no window has
// been made.
TEST(ScreenTest, OffscreenPrimaryScreenHas96Dpi) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(platform::logicalDpiX(), 96);
    EXPECT_EQ(platform::logicalDpiY(), 96);
}

} // namespace
