#pragma once

#include "Pair.h"

#include <optional>
#include <string>
#include <vector>

// What one finished run of a program cost, as the kernel accounts it: its wall time, and its
// CPU time (user and system, all its threads and the children it waited for).
struct ProcessRun {
    int exitCode = -1; // -1 when it could not be started or did not exit normally
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

// Runs a program (looked up on the PATH) to its end with its output thrown away.
ProcessRun runProcessTimed(std::vector<std::string> args);
// The same, its exit code alone.
int runProcess(std::vector<std::string> args);

// The same in milliseconds, for a side of a comparison (Pair.h): nothing unless it exited with
// the code expected.
std::optional<Timing> timeProcess(std::vector<std::string> args, int expectedExit = 0);
