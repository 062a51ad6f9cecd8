/*
 * Starts several SingleInstance objects in one process to stand for several starts of the program.
 * The objects share a base path, from which the lock and socket files take their names; the first
 * to start holds it, and later ones make it emit raiseRequested. The last test checks how baseFor
 * derives that path from a settings folder.
 */
#include "platform/SingleInstance.h"

#include "TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Start = platform::SingleInstance::Start;

constexpr int kWaitMs = 5000;

TEST(SingleInstance, SecondStartAsksTheFirstToRaise) {
    TempDir dir;
    QString base = QString::fromStdString((dir / "QUORVANE-test").string());
    platform::SingleInstance first(base);
    ASSERT_EQ(first.start(), Start::First);
    // Set up before the second start, so that no request can go by uncounted.
    QSignalSpy raised(&first, &platform::SingleInstance::raiseRequested);

    platform::SingleInstance second(base);
    EXPECT_EQ(second.start(), Start::AlreadyRunning);
    // The first instance handles the request in this same thread, so it needs the event loop that
    // wait runs.
    ASSERT_TRUE(raised.wait(kWaitMs));
    EXPECT_EQ(raised.count(), 1);

    platform::SingleInstance third(base);
    // The second object still exists but never held the name, so the request goes to the first
    // again.
    EXPECT_EQ(third.start(), Start::AlreadyRunning);
    EXPECT_TRUE(raised.wait(kWaitMs));
}

TEST(SingleInstance, NameIsFreeAgainOnceTheFirstHasEnded) {
    TempDir dir;
    QString base = QString::fromStdString((dir / "QUORVANE-test").string());
    {
        // The block's end destroys the first instance, which must release the name.
        platform::SingleInstance first(base);
        ASSERT_EQ(first.start(), Start::First);
    }
    platform::SingleInstance next(base);
    EXPECT_EQ(next.start(), Start::First);
}

// A program that crashed leaves its lock (naming a process that is gone) and its socket file.
TEST(SingleInstance, LeftoversOfACrashDoNotStopTheNextStart) {
    TempDir dir;
    QString base = QString::fromStdString((dir / "QUORVANE-test").string());
    // The number is far above the process ids Linux gives out, so no running process can match it.
    dir.write("QUORVANE-test.lock", "2147483646\nquorvane\n\n");
    dir.write("QUORVANE-test.socket", "");
    platform::SingleInstance first(base);
    ASSERT_EQ(first.start(), Start::First);
    QSignalSpy raised(&first, &platform::SingleInstance::raiseRequested);
    platform::SingleInstance second(base);
    EXPECT_EQ(second.start(), Start::AlreadyRunning);
    // The request gets through, so the dead socket file was replaced by a working one.
    EXPECT_TRUE(raised.wait(kWaitMs));
}

TEST(SingleInstance, NamePerSettingsFolderInAPrivateFolder) {
    TempDir dir;
    dir.mkdir("a/b");
    QString plain = platform::SingleInstance::baseFor(dir / "a/b");
    // Two spellings of one folder give the same name; otherwise a second start could miss the
    // first.
    EXPECT_EQ(platform::SingleInstance::baseFor(dir / "a/../a/b"), plain);
    EXPECT_NE(platform::SingleInstance::baseFor(dir / "a"), plain);
    EXPECT_TRUE(QFileInfo(plain).fileName().startsWith("QUORVANE-"));

    struct stat info {};
    ASSERT_EQ(stat(QFileInfo(plain).path().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_uid, getuid());
    // 077 covers the rights of the group and of others: neither may have any in the folder.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

} // namespace
