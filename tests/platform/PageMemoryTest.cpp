#include "platform/PageMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// How many of the region's small pages the system holds.
size_t residentPages(const void* start, size_t bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(start), bytes, resident.data()) != 0)
        return SIZE_MAX;
    size_t count = 0;
    for (unsigned char flags : resident)
        count += flags & 1;
    return count;
}

// A region filled through and then turned into small pages keeps its first bytes at the same
// address, holds no other page, and grows again a small page at a time.
TEST(PageMemoryTest, ARegionTurnedIntoSmallPagesKeepsOnlyItsStart) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t bytes = platform::hugePageBytes() ? platform::hugePageBytes() : 512 * page;
    const bool huge = platform::hugePageBytes() > 0;
    auto* start = static_cast<unsigned char*>(platform::mapPages(bytes, huge));
    ASSERT_NE(start, nullptr);
    if (huge) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(start) % bytes, 0u);
    }
    for (size_t i = 0; i < bytes; ++i)
        start[i] = static_cast<unsigned char>(i * 7 + 1);
    const size_t keep = 5 * page + 100;
    ASSERT_TRUE(platform::keepInSmallPages(start, bytes, keep));
    EXPECT_EQ(residentPages(start, bytes), 6u);
    bool same = true;
    for (size_t i = 0; i < keep; ++i)
        same = same && start[i] == static_cast<unsigned char>(i * 7 + 1);
    EXPECT_TRUE(same);
    EXPECT_EQ(start[keep], 0);
    start[bytes - 1] = 1;
    EXPECT_EQ(residentPages(start, bytes), 7u);
    platform::unmapPages(start, bytes);
}

} // namespace
