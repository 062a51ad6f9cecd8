#pragma once

#include "platform/PageMemory.h"

#include <cstddef>
#include <memory>
#include <new>

namespace platform {

// For big buffers that live a short while, such as a sort's: an allocation of half a huge page
// or more gets whole huge pages, which the system fills many times faster than small ones;
// smaller ones come from the heap. Not for memory kept long: a huge page counts whole however
// little of it is used.
template <typename T> class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(size_t count) {
        const size_t bytes = regionBytes(count);
        if (bytes == 0)
            return std::allocator<T>().allocate(count);
        void* start = mapPages(bytes, true);
        if (!start)
            throw std::bad_alloc();
        return static_cast<T*>(start);
    }

    void deallocate(T* start, size_t count) {
        if (const size_t bytes = regionBytes(count))
            unmapPages(start, bytes);
        else
            std::allocator<T>().deallocate(start, count);
    }

    template <typename U> bool operator==(const HugePageAllocator<U>&) const { return true; }

private:
    // Whole huge pages for a big allocation, 0 for one the heap serves. The system is asked
    // about huge pages only when an allocation is big.
    static size_t regionBytes(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes < kHeapBelow)
            return 0;
        const size_t huge = hugePageBytes();
        if (huge == 0 || bytes < huge / 2)
            return 0;
        return (bytes + huge - 1) / huge * huge;
    }

    static constexpr size_t kHeapBelow = size_t{1} << 20;
};

} // namespace platform
