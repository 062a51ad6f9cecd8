/*
 * Spawns a program, waits for it and gathers its exit code and times. runProcessTimed() does the
 * work, and the other two functions narrow its result to what their callers need.
 */
#include "RunProcess.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

} // namespace

ProcessRun runProcessTimed(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The spawn call needs a null pointer at the end of the list. The other pointers lead into the
    // strings of args, which live until this function returns.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProcessRun run;
    int status = 0;
    rusage usage{};
    // The order matters: pid is waited for only once the spawn has succeeded. A program ended by a
    // signal also leaves here, with exitCode still -1.
    if (started != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // wait4() gives the usage of this one child, so earlier runs don't add to it.
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.exitCode = WEXITSTATUS(status);
    return run;
}

int runProcess(std::vector<std::string> args) {
    return runProcessTimed(std::move(args)).exitCode;
}

std::optional<Timing> timeProcess(std::vector<std::string> args, int expectedExit) {
    const ProcessRun run = runProcessTimed(std::move(args));
    if (run.exitCode != expectedExit)
        return std::nullopt;
    return Timing{run.wallSeconds * 1e3, run.cpuSeconds * 1e3};
}
