#pragma once

#include <string>
#include <vector>

// Runs a program (looked up on the PATH) to its end with its output thrown away. Its exit code,
// or -1 when it could not be started or did not exit normally.
int runProcess(std::vector<std::string> args);
