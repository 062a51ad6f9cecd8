#pragma once

#include "platform/SecureWipe.h"

#include <cstdint>
#include <string>

// One folder or one note of the memo tree. A node owns its children (destroying a node destroys
// them first); siblings are doubly linked in sibling order: folders first, then documents.
struct DocNode {
    enum Kind : uint8_t { Folder = 0, Document = 1 };

    DocNode() = default;
    // The remembered password is wiped, so it is not left in freed memory when the node goes.
    ~DocNode() { platform::secureWipe(rememberedPassword); }
    // A copy would be a second, unwiped home for the password, and links that are not its own.
    DocNode(const DocNode&) = delete;
    DocNode& operator=(const DocNode&) = delete;

    DocNode* parent = nullptr;
    DocNode* firstChild = nullptr;
    DocNode* prev = nullptr;
    DocNode* next = nullptr;
    std::u16string fullPath;           // native path, components joined with "/"
    std::u16string treePath;           // "" for the root, "/name", "/folder/name"
    std::u16string name;               // as listed, extension included; the root is "ROOT"
    std::u16string rememberedPassword; // the password that last opened this note (32 units)
    uint8_t depth = 0;
    uint8_t kind = Folder;

    bool isDocument() const { return kind == Document; }

    // True for `top` itself and everything below it.
    bool isInside(const DocNode* top) const {
        for (const DocNode* n = this; n; n = n->parent) {
            if (n == top)
                return true;
        }
        return false;
    }
};
