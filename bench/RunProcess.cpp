#include "RunProcess.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Finished {
    int exitCode = -1;
    Timing timing;
};

double milliseconds(const timeval& t) {
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

Finished run(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    Finished finished;
    if (started != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return finished;
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    finished.exitCode = WEXITSTATUS(status);
    finished.timing = {wall.count(), milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
    return finished;
}

} // namespace

int runProcess(std::vector<std::string> args) {
    return run(args).exitCode;
}

std::optional<Timing> timeProcess(std::vector<std::string> args, int expectedExit) {
    Finished finished = run(args);
    if (finished.exitCode != expectedExit)
        return std::nullopt;
    return finished.timing;
}
