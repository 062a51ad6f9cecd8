#include "BrowserFixture.h"

#include "browser/BacklinkSearch.h"
#include "platform/Clock.h"
#include "resources/ResourceIds.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

// The look for the notes linking to Top.txt over a few thousand notes that all do, with the
// clock held still, so that the walk takes as many slices as it needs.
class LongBacklinkSearch : public ::testing::Test {
protected:
    static constexpr int kNotes = 3000;

    void SetUp() override {
        for (int note = 0; note < kNotes; ++note)
            s.dir.write("memo/Many/" + std::to_string(note) + ".txt", "[[/Top]]\n");
        s.browser.onCommand(res::BROWSER_EDIT_REFRESH);
        platform::Clock::setTickCount(1000);
    }
    void TearDown() override { platform::Clock::setTickCount(std::nullopt); }

    BrowserSetup s;
};

TEST_F(LongBacklinkSearch, FindsEveryLinkingNoteWhileTheWindowGoesOn) {
    BacklinkSearch search(*s.browser.window(), s.tree, s.fonts);
    std::optional<std::vector<DocNode*>> linking = search.run(*s.node("Top.txt"));
    ASSERT_TRUE(linking);
    EXPECT_EQ(linking->size(), size_t(kNotes));
    EXPECT_EQ(search.progressDialog(), nullptr) << "no progress within half a second";
}

// After half a second a modal dialog over the window shows how far the walk has come; its
// Cancel button and Escape stop the walk, which then gives nothing.
TEST_F(LongBacklinkSearch, ShowsItsProgressAfterHalfASecondAndStopsOnCancel) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "the Cancel button");
        platform::Clock::setTickCount(1000);
        BacklinkSearch search(*s.browser.window(), s.tree, s.fonts);
        QTimer watch;
        int maximum = -1;
        bool shown = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            platform::Clock::setTickCount(1000 + BacklinkSearch::kProgressAfterMs);
            QProgressDialog* progress = search.progressDialog();
            if (!progress || maximum >= 0)
                return;
            maximum = progress->maximum();
            shown = progress->isVisible() && progress->windowModality() == Qt::WindowModal &&
                    progress->parentWidget() == s.browser.window()->window();
            if (escape)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        });
        watch.start(0);
        EXPECT_FALSE(search.run(*s.node("Top.txt")));
        EXPECT_EQ(maximum, kNotes + 5) << "every note but the target";
        EXPECT_TRUE(shown);
        EXPECT_EQ(search.progressDialog(), nullptr) << "gone with the walk";
    }
}

// While the walk runs, keys to the window wait (the tree's selection stays), but another window
// (a question asked meanwhile) takes its keys.
TEST_F(LongBacklinkSearch, OnlyTheWindowsInputWaits) {
    BacklinkSearch search(*s.browser.window(), s.tree, s.fonts);
    s.pane().selectItem(s.item("Other.txt"));
    QLineEdit other;
    QTimer watch;
    bool typed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (typed)
            return;
        typed = true;
        other.show();
        QTest::keyClicks(&other, "abc");
        QTest::keyClick(&s.pane(), Qt::Key_Down);
    });
    watch.start(0);
    ASSERT_TRUE(search.run(*s.node("Top.txt")));
    EXPECT_TRUE(typed);
    EXPECT_EQ(other.text(), "abc");
    EXPECT_EQ(s.pane().selectedItem(), s.item("Other.txt"));
}

} // namespace
