#pragma once

#include "platform/SecureWipe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One folder or one note of the memo tree. A node owns its children (destroying a node destroys
// them first); siblings are doubly linked in sibling order: folders first, then documents.
//
// A node keeps only its own name; its paths are made from the names up to the top node, whose
// full path is its own. So a renamed folder carries every path below it at once. Names live in
// the DocNodePool that made the node.
struct DocNode {
    enum Kind : uint8_t { Folder = 0, Document = 1 };

    DocNode() = default;
    // The remembered password is wiped, so it is not left in freed memory when the node goes.
    ~DocNode() {
        if (!rememberedPassword.empty())
            platform::secureWipe(rememberedPassword);
    }
    // A copy would be a second, unwiped home for the password, and links that are not its own.
    DocNode(const DocNode&) = delete;
    DocNode& operator=(const DocNode&) = delete;

    DocNode* parent = nullptr;
    DocNode* firstChild = nullptr;
    DocNode* prev = nullptr;
    DocNode* next = nullptr;
    std::u16string rememberedPassword; // the password that last opened this note (32 units)
    uint8_t depth = 0;
    uint8_t kind = Folder;

private:
    // Declared here so that they fill the room after `kind`. The name, and right after it the
    // top node's own full path.
    uint16_t nameLength_ = 0;
    uint16_t topPathLength_ = 0;
    bool link_ = false;
    const char16_t* text_ = nullptr;

public:
    // As listed, extension included; the root is "ROOT". The view holds until the tree next
    // changes (a rename, delete or scan may move the names): copy it to keep it longer.
    std::u16string_view name() const { return {text_, nameLength_}; }
    // The native path, components joined with "/".
    std::u16string fullPath() const;
    size_t fullPathLength() const;
    // The length a child's full path would have with a name of this many units.
    size_t childPathLength(size_t nameUnits) const;
    // "" for the root, "/name", "/folder/name".
    std::u16string treePath() const;

    // Listed as a symbolic link: deleting it removes the link, never what it names.
    bool isLink() const { return link_; }
    bool isDocument() const { return kind == Document; }

    // True for `top` itself and everything below it.
    bool isInside(const DocNode* top) const {
        for (const DocNode* n = this; n; n = n->parent) {
            if (n == top)
                return true;
        }
        return false;
    }

private:
    friend class DocNodePool;

    std::u16string_view topPath() const { return {text_ + nameLength_, topPathLength_}; }
    void appendFullPath(std::u16string& path) const;
    void appendTreePath(std::u16string& path) const;
    bool fullPathEndsInSeparator() const;
};
