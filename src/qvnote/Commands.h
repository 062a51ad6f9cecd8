#pragma once

#include <string>
#include <vector>

// The commands of qvnote; each takes the arguments after its name and returns the exit code.
namespace qvnote {

int runTree(const std::vector<std::string>& args);

} // namespace qvnote
