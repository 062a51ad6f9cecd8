#pragma once

#include <string>

struct DocNode;

// The tree as text, one node a line in sibling order: two spaces of indent per depth, folders
// with a trailing "/", the root first as "ROOT/". Names are written as their file-system bytes
// (UTF-8). This is what `qvnote tree` prints and what tests compare.
std::string dumpTree(const DocNode& root);
