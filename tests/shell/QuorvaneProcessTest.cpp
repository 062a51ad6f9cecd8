// The real program, started as a user would: one settings folder, the offscreen platform.
#include "platform/SingleInstance.h"

#include "TempDir.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// An upper bound for a slow machine, not a delay: the waits return as soon as their event comes.
constexpr int kWaitMs = 10000;
constexpr int kPollMs = 20;

// A QProcess kills its program when it goes, so a failing test leaves nothing running. The
// program gets a home of its own: the default memo root (the documents folder) is made there.
struct Quorvane {
    explicit Quorvane(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", QString::fromStdString(home.path().string()));
        // XDG_CONFIG_HOME takes precedence over the .config folder below HOME, so left in place it
        // could lead the program to the user's real settings.
        env.remove("XDG_CONFIG_HOME");
        process.setProcessEnvironment(env);
        // Returns before the program is running; a test must wait for the state it needs.
        process.start(QUORVANE_BINARY, args);
    }
    ~Quorvane() {
        process.kill();
        process.waitForFinished(kWaitMs);
    }

    // Declared before the process so that it is destroyed after it: the folder outlives the
    // program using it.
    TempDir home;
    QProcess process;
};

QStringList withConfig(const TempDir& dir) {
    return {"--config-dir", QString::fromStdString(dir.path().string())};
}

// Polls until the file exists and gives false once kWaitMs has passed, so a program that never
// makes it fails the test instead of hanging it.
bool waitForFile(const QString& path) {
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(path)) {
        if (waited.elapsed() > kWaitMs)
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

TEST(Quorvane, SecondStartEndsAtOnceWhileTheFirstRuns) {
    TempDir dir;
    Quorvane first(withConfig(dir));
    ASSERT_TRUE(first.process.waitForStarted(kWaitMs));
    QString base = platform::SingleInstance::baseFor(dir.path());
    // A started process need not be listening yet. The socket file is awaited so that the second
    // start cannot come too early to find the first.
    ASSERT_TRUE(waitForFile(base + ".socket")) << "the first program never listened";

    Quorvane second(withConfig(dir));
    ASSERT_TRUE(second.process.waitForFinished(kWaitMs));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);

    // Another settings folder is another program.
    TempDir other;
    Quorvane third(withConfig(other));
    // Here the timeout is the expected result: the program must still be running after a second.
    EXPECT_FALSE(third.process.waitForFinished(1000));
    EXPECT_EQ(third.process.state(), QProcess::Running);
}

TEST(Quorvane, CommandLineMistakesAndHelp) {
    struct Row {
        const char* name;
        QStringList args;
        int exitCode;
        const char* says;
    } rows[] = {
        {"help", {"--help"}, 0, "usage: quorvane"},
        {"version", {"--version"}, 0, "quorvane " QV_VERSION "\n"},
        {"unknown option", {"--bogus"}, 2, "unknown option '--bogus'"},
        {"folder missing", {"--config-dir"}, 2, "--config-dir needs a folder"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Quorvane run(row.args);
        ASSERT_TRUE(run.process.waitForFinished(kWaitMs));
        EXPECT_EQ(run.process.exitCode(), row.exitCode);
        // Joins both streams, so the test does not fix which one carries the help or the error.
        QString said = run.process.readAllStandardOutput() + run.process.readAllStandardError();
        EXPECT_TRUE(said.contains(row.says)) << said.toStdString();
    }
}

} // namespace
