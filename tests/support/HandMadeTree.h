#pragma once

#include "store/DocNode.h"
#include "store/DocNodePool.h"

#include <cstdint>
#include <string_view>

// A memo tree made in memory under the root "/memo", for trees a disk cannot give (names too
// long for a path) and for programs that work without folders (benchmarks, the fuzzer). A new
// node goes first among its siblings, so add the last sibling first where order matters.
class HandMadeTree {
public:
    HandMadeTree();
    HandMadeTree(const HandMadeTree&) = delete;
    HandMadeTree& operator=(const HandMadeTree&) = delete;

    DocNode* add(DocNode* parent, std::u16string_view name, uint8_t kind);
    DocNode* root() const { return root_; }

private:
    DocNodePool pool_;
    DocNode* root_;
};
