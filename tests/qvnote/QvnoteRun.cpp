/*
 * Starts a program as a separate process with its own input, environment and output target, waits
 * for it under a time limit and hands back its exit code and what it printed. runQvnote decides
 * whether qvnote runs directly or through setpriv, and both ways end in runProgram. There the
 * streams are files in a temporary folder, so neither side can block on a full pipe while the
 * other waits. A program that cannot be started or runs too long fails the current test and leaves
 * the exit code at -1.
 */
#include "QvnoteRun.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The limit is far above what a run should need; the wait looks every 2 ms, so a short run is
// noticed soon after it ends.
constexpr auto kWatchdog = std::chrono::seconds(60);
constexpr char kSetpriv[] = "/usr/bin/setpriv";
constexpr auto kPollInterval = std::chrono::milliseconds(2);

// True when the entry sets one of the named variables. The name must be followed by '=', so a
// change to HOME matches "HOME=/root" but not "HOMEPAGE=x".
bool changed(const std::string& entry, const EnvironmentChanges& changes) {
    for (const auto& change : changes) {
        const std::string& name = change.first;
        // The size test comes first because it keeps entry[name.size()] inside the string.
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
            entry[name.size()] == '=')
            return true;
    }
    return false;
}

// "NAME=value" entries: this process's environment with the changes made.
std::vector<std::string> environmentFor(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        // Every changed variable is dropped here and only those with a value are added again
        // below, so a name never occurs twice and one without a value is gone.
        if (!changed(*entry, changes))
            entries.push_back(*entry);
    }
    for (const auto& [name, value] : changes) {
        if (value)
            entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers lead into the given strings, which must outlive the result and stay unmodified. The
// null at the end is how posix_spawn finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The exit code, or -1 when it died of a signal or outlasted the watchdog (then it is killed).
int waitWithWatchdog(pid_t pid, const std::string& command) {
    // The steady clock does not jump when the system time is set, so such a change can neither cut
    // the wait short nor stretch it.
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    int status = 0;
    // With WNOHANG, waitpid returns 0 as long as the child is still running.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child is waited for once more, or it would stay behind as a zombie.
            waitpid(pid, &status, 0);
            ADD_FAILURE() << command << " did not finish within " << kWatchdog.count()
                          << " s; it was killed";
            return -1;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

EnvironmentChanges ownHomeAndSettings(const std::filesystem::path& dir,
                                      const std::string& password) {
    std::optional<std::string> passwordVariable;
    // An empty password becomes nullopt, which removes an inherited QVNOTE_PASSWORD instead of
    // setting it to nothing.
    if (!password.empty())
        passwordVariable = password;
    return {{"HOME", (dir / "home").string()},
            {"QUORVANE_CONFIG_DIR", (dir / "config").string()},
            {"QVNOTE_PASSWORD", passwordVariable}};
}

Outcome runQvnote(const QvnoteRun& run) {
    // A process that is not root is already bound by permissions, so it needs no setpriv.
    if (!run.unprivileged || geteuid() != 0)
        return runProgram(QVNOTE_PATH, run);
    const std::string id = std::to_string(kUnprivilegedId);
    // The qvnote path becomes an argument of setpriv, so "search milk" turns into "--reuid=65534
    // --regid=65534 --clear-groups", the path, then "search milk". Dropping the groups matters
    // because root's own groups could still open folders.
    QvnoteRun asNobody = run;
    asNobody.args.insert(asNobody.args.begin(),
                         {"--reuid=" + id, "--regid=" + id, "--clear-groups", QVNOTE_PATH});
    return runProgram(kSetpriv, asNobody);
}

Outcome runProgram(const std::string& program, const QvnoteRun& run) {
    TempDir io;
    io.write("in", run.input);
    const std::filesystem::path in = io / "in", out = io / "out", err = io / "err";

    std::vector<std::string> args = run.args;
    // By convention the first argument is the program itself, so run.args holds only what follows
    // it.
    args.insert(args.begin(), program);
    std::vector<std::string> environment = environmentFor(run.environment);
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!run.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, run.folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    switch (run.output) {
    case Sink::Captured:
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        break;
    case Sink::FullDisk:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Sink::ClosedPipe:
        // The read end is closed before the child starts, so the pipe has no reader from the first
        // write on. O_CLOEXEC closes the original descriptors in the child at exec, while the copy
        // that dup2 makes as descriptor 1 stays open.
        if (pipe2(pipeEnds, O_CLOEXEC) == 0) {
            close(pipeEnds[0]);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        }
        break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // This must wait until after the spawn, because the child's dup2 needs the write end to be
    // open.
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);

    Outcome outcome;
    // Failure messages name only the program and its first argument, not the full command line.
    const std::string command = program + (run.args.empty() ? "" : " " + run.args.front());
    if (spawned != 0) {
        ADD_FAILURE() << command << " could not be started (error " << spawned << ")";
        return outcome;
    }
    outcome.exitCode = waitWithWatchdog(pid, command);
    outcome.out = io.read("out");
    outcome.err = io.read("err");
    return outcome;
}
