#include "FindAction.h"
#include "platform/MenuBar.h"
#include "platform/TitleStrip.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A bar at the bottom of a window, as the main window has it.
class MenuBarTest : public ::testing::Test {
protected:
    MenuBarTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addStretch();
        layout->addWidget(bar);
        window.resize(240, 320);
        window.show();
    }

    QWidget window;
    platform::MenuBar* bar = new platform::MenuBar(&window);
};

TEST_F(MenuBarTest, EditorBarSmartKeySendsItsCommand) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_EDITOR));
    QSignalSpy commands(bar, &platform::MenuBar::command);
    ASSERT_NE(bar->softKey(0), nullptr);
    EXPECT_EQ(bar->softKey(0)->text(), "Smart");
    EXPECT_EQ(bar->softKeyMenu(0), nullptr);
    bar->softKey(0)->click();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), res::EDITOR_SMART);
    EXPECT_EQ(bar->softKey(1)->text(), "Menu");
    EXPECT_NE(bar->softKeyMenu(1), nullptr);
}

TEST_F(MenuBarTest, PopupKeysOpenTheirMenusUpwardAndSendTheChosenCommand) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_BROWSER));
    QApplication::processEvents(); // the window lays out the new keys
    EXPECT_EQ(bar->softKey(0)->text(), "File");
    EXPECT_EQ(bar->softKey(1)->text(), "Menu");
    int barTop = bar->mapToGlobal(QPoint(0, 0)).y();
    for (int key : {0, 1}) {
        SCOPED_TRACE(key);
        QMenu* menu = bar->softKeyMenu(key);
        ASSERT_NE(menu, nullptr);
        bar->softKey(key)->click();
        ASSERT_TRUE(menu->isVisible());
        EXPECT_LE(menu->geometry().bottom(), barTop);
        menu->hide();
    }
    // The right key's menu ends at the bar's right.
    bar->softKey(1)->click();
    QRect right = bar->softKeyMenu(1)->geometry();
    QToolButton* rightKey = bar->softKey(1);
    EXPECT_EQ(right.right(), rightKey->mapToGlobal(QPoint(rightKey->width() - 1, 0)).x());
    bar->softKeyMenu(1)->hide();

    QSignalSpy commands(bar, &platform::MenuBar::command);
    findAction(*bar->softKeyMenu(0), res::BROWSER_NEWFOLDER)->trigger();
    findAction(*bar->softKeyMenu(1), res::BROWSER_EDIT_REFRESH)->trigger();
    ASSERT_EQ(commands.count(), 2);
    EXPECT_EQ(commands[0][0].toInt(), res::BROWSER_NEWFOLDER);
    EXPECT_EQ(commands[1][0].toInt(), res::BROWSER_EDIT_REFRESH);
}

// Closing a note switches the bar from inside a command of the bar being replaced.
TEST_F(MenuBarTest, ACommandMayReplaceTheBarItCameFrom) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_EDITOR));
    QObject::connect(bar, &platform::MenuBar::command, bar,
                     [this] { bar->setMenuBar(res::IDR_MENU_BROWSER); });
    QAction* close = findAction(*bar->softKeyMenu(1), res::EDITOR_FILE_CLOSE);
    close->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->menuId(), res::IDR_MENU_BROWSER);
    EXPECT_EQ(bar->softKey(0)->text(), "File");
}

TEST_F(MenuBarTest, UnknownMenuLeavesNoBar) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_BROWSER));
    EXPECT_FALSE(bar->setMenuBar(res::IDD_ABOUTBOX));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->softKey(0), nullptr);
    EXPECT_EQ(bar->menuId(), 0);
    EXPECT_TRUE(bar->setMenuBar(res::IDR_MENU_EDITOR));
    EXPECT_TRUE(bar->isVisible());
}

TEST(TitleStrip, OkButtonShowsOnRequestAndSendsIdok) {
    platform::TitleStrip strip;
    strip.setTitle(QString::fromUtf8("Quorvane-메모.txt"));
    strip.show();
    EXPECT_EQ(strip.title(), QString::fromUtf8("Quorvane-메모.txt"));
    EXPECT_FALSE(strip.isDoneButtonVisible());
    int height = strip.height();

    strip.setDoneButtonVisible(true);
    EXPECT_TRUE(strip.doneButton()->isVisible());
    EXPECT_EQ(strip.doneButton()->text(), "ok");
    QSignalSpy commands(&strip, &platform::TitleStrip::command);
    strip.doneButton()->click();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), res::IDOK);

    strip.setDoneButtonVisible(false);
    EXPECT_FALSE(strip.doneButton()->isVisible());
    EXPECT_EQ(strip.height(), height);
}

} // namespace
