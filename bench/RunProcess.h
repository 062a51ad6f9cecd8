#pragma once

#include "Pair.h"

#include <optional>
#include <string>
#include <vector>

// Runs a program (looked up on the PATH) to its end with its output thrown away. Its exit code,
// or -1 when it could not be started or did not exit normally.
int runProcess(std::vector<std::string> args);

// The same, timed from its start to its end: the wall time and the CPU time of the process and
// of the children it waited for. Nothing unless it exited with the code expected.
std::optional<Timing> timeProcess(std::vector<std::string> args, int expectedExit = 0);
