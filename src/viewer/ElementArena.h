#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// The memory a parsed note's elements live in: handed out in order from large chunks and given
// back all at once, so a parse makes a few allocations instead of one per element. Only objects
// that need no destructor may live here.
class ElementArena {
public:
    ElementArena() = default;
    ~ElementArena();
    ElementArena(const ElementArena&) = delete;
    ElementArena& operator=(const ElementArena&) = delete;

    // Room for one object of at most kMaxObjectBytes, aligned for any type.
    void* allocate(size_t bytes);
    // An object that is gone before the rest. Its room is not reused; under AddressSanitizer any
    // later use of it is reported.
    void retire(void* object, size_t bytes);
    // Forgets every object; a few chunks are kept for the next parse.
    void release();

    static constexpr size_t kChunkBytes = 64 * 1024;
    static constexpr size_t kMaxObjectBytes = 1024;
    static constexpr size_t kChunksKept =
        256; // 16 MiB: a whole slot of elements, but for made-up notes

private:
    void unpoisonAll();

    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    size_t chunk_ = 0; // the chunk being filled
    size_t used_ = 0;  // bytes used in it
};
