#pragma once

#include "store/DocNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Where the nodes of a tree and their names live. Nodes are carved from blocks of many and a
// released node's place is taken by the next one made; names are appended to large text blocks.
// A folder of thousands of notes so costs a handful of allocations instead of several per note.
// The first blocks are small, so that a small tree costs a few pages; bigger ones come straight
// from the system's pages (platform/PageMemory.h), and while a scan fills the pool in bulk the
// blocks after the first are huge pages, which the system fills many times faster. When the
// bulk ends, a huge block left with more than a sixteenth unused is turned into small pages, so
// little more memory is kept than used.
//
// The text of released and renamed nodes stays behind until compact() moves the living names
// into fresh blocks; the pool says when that is worth it. Releasing every node gives all the
// text back at once.
class DocNodePool {
public:
    DocNodePool();
    // Destroys the nodes still alive.
    ~DocNodePool();
    DocNodePool(const DocNodePool&) = delete;
    DocNodePool& operator=(const DocNodePool&) = delete;

    // A node of this kind and name, linked to nothing. Names are at most 65535 units.
    DocNode* make(std::u16string_view name, uint8_t kind);
    // A name from its native bytes (UTF-8, converted losslessly), kept for a node still to be
    // made by makeNamed; a name that gets no node is given back by dropName.
    std::u16string_view nameFromNative(std::string_view name);
    DocNode* makeNamed(std::u16string_view name, uint8_t kind, bool link);
    void dropName(std::u16string_view name);
    // A top node: no parent, and this full path of its own (at most 65535 units are kept).
    DocNode* makeTop(std::u16string_view name, std::u16string_view fullPath);

    void rename(DocNode* node, std::u16string_view name);
    // Destroys this one node; its children are the caller's business.
    void release(DocNode* node);
    // Destroys every node at once.
    void releaseAll();

    // More text is left behind than is alive, and enough to matter.
    bool wantsCompaction() const;
    // Moves the living names into fresh blocks and frees the old ones.
    void compact();

    // Many nodes are about to be made, as by a scan: till endBulk the pool may grow in huge pages.
    void beginBulk() { bulk_ = true; }
    void endBulk();

    size_t liveNodes() const { return liveNodes_; }

private:
    struct NodeBlock;
    struct TextBlock;
    struct FreePlace {
        FreePlace* next;
    };

    DocNode* allocate();
    void addNodeBlock();
    bool growsHuge(size_t blocksSoFar) const;
    NodeBlock& blockOf(const void* place) const;
    template <typename Visit> void forEachLive(Visit visit);
    char16_t* reserveText(size_t units);
    void giveBackText(size_t units);
    void setText(DocNode* node, std::u16string_view name, std::u16string_view topPath);
    void forgetText(const DocNode* node);

    std::vector<std::unique_ptr<NodeBlock>> nodeBlocks_; // in the order they were made
    std::vector<NodeBlock*> blocksByAddress_;
    std::vector<std::unique_ptr<TextBlock>> textBlocks_;
    FreePlace* freePlaces_ = nullptr; // released places, chained through their storage
    size_t liveNodes_ = 0;
    size_t liveUnits_ = 0;
    size_t deadUnits_ = 0;
    bool bulk_ = false;
};
