/*
 * Runs a command through popen and returns its output, or an empty string when no pipe opens.
 */
#include "ShellOutput.h"

#include <cstdio>

std::string shellOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, n);
        pclose(pipe);
    }
    return out;
}
