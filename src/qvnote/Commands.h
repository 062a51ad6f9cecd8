#pragma once

#include <string>
#include <vector>

// The commands of qvnote; each takes the arguments after its name and returns the exit code.
namespace qvnote {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;    // bad arguments, or a file or the output cannot be read or written
constexpr int kExitPassword = 2; // a wrong or missing password

// Note files: print a note's text, store standard input as a note, tell what a file is.
int runCat(const std::vector<std::string>& args);
int runWrite(const std::vector<std::string>& args);
int runInfo(const std::vector<std::string>& args);

int runTree(const std::vector<std::string>& args);

// The viewer: draw a note into a PNG picture; print its laid-out lines; print its parsed
// elements.
int runRender(const std::vector<std::string>& args);
int runLines(const std::vector<std::string>& args);
int runElements(const std::vector<std::string>& args);

// Links both ways: a note's links with the notes they name; the notes that link to a note.
int runLinks(const std::vector<std::string>& args);
int runBacklinks(const std::vector<std::string>& args);

// Every line of the memo tree's notes holding a text, as grep prints lines; grep's exit codes.
int runSearch(const std::vector<std::string>& args);

// Notes as HTML pages: one note, or a folder's whole tree with an index.
int runExport(const std::vector<std::string>& args);

} // namespace qvnote
