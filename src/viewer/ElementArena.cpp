/*
 * Hands out memory by bumping an offset through fixed-size chunks and takes it back only in
 * release, which rewinds to the first chunk. Retired objects are merely poisoned, so both release
 * and the destructor lift the poison first.
 */
#include "viewer/ElementArena.h"

#include "platform/AddressSanitizer.h"

#include <cassert>

#ifdef QV_ASAN
#include <sanitizer/asan_interface.h>
#define QV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QV_POISON(p, n) ((void)(p), (void)(n))
#define QV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

void* ElementArena::allocate(size_t bytes) {
    assert(bytes <= kMaxObjectBytes);
    constexpr size_t kAlign = alignof(std::max_align_t);
    // Rounding each size up keeps the next offset aligned: with an alignment of 16, 40 bytes take
    // 48.
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    if (chunks_.empty() || used_ + bytes > kChunkBytes) {
        if (!chunks_.empty())
            ++chunk_;
        // After a release the next chunk may already exist and is refilled.
        if (chunk_ == chunks_.size())
            chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes));
        used_ = 0;
    }
    void* p = chunks_[chunk_].get() + used_;
    used_ += bytes;
    return p;
}

void ElementArena::retire(void* object, size_t bytes) {
    QV_POISON(object, bytes);
}

ElementArena::~ElementArena() {
    unpoisonAll();
}

void ElementArena::unpoisonAll() {
    for (const auto& chunk : chunks_)
        QV_UNPOISON(chunk.get(), kChunkBytes);
}

void ElementArena::release() {
    unpoisonAll();
    if (chunks_.size() > kChunksKept)
        chunks_.resize(kChunksKept);
    chunk_ = 0;
    used_ = 0;
}
