#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The built qvnote run as a user runs it: its own process, its exit code and what it printed.
struct Outcome {
    int exitCode = -1; // -1 when it did not end normally, could not start or was stopped
    std::string out;
    std::string err;
};

// Variables set (a value) or removed (nullopt) for one run only; the rest are inherited.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Where standard output goes: captured into Outcome::out, or somewhere that takes nothing.
enum class Sink {
    Captured,
    FullDisk,   // /dev/full: every write fails with ENOSPC
    ClosedPipe, // a pipe nobody reads: every write fails with EPIPE
};

struct QvnoteRun {
    std::vector<std::string> args;
    std::string input;            // standard input; empty when not given
    std::filesystem::path folder; // where it runs; empty for this process's folder
    EnvironmentChanges environment;
    Sink output = Sink::Captured;
    // Run as a user whom permissions bind: as nobody (65534) when this process is root, who
    // reads every folder. Such a user must be able to reach the folders the run uses.
    bool unprivileged = false;
};

// The user an unprivileged run runs as.
constexpr unsigned kUnprivilegedId = 65534;

// A run's own home (dir/home) and settings folder (dir/config), and the password variable only
// when a password is given.
EnvironmentChanges ownHomeAndSettings(const std::filesystem::path& dir,
                                      const std::string& password = {});

// Runs qvnote and waits for it. A run that outlasts the watchdog is killed and fails the test,
// so a hanging command cannot freeze the suite.
Outcome runQvnote(const QvnoteRun& run);
// The same for another program, named by its path.
Outcome runProgram(const std::string& program, const QvnoteRun& run);
