#include "platform/PageMemory.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>

namespace platform {
namespace {

constexpr const char* kHugePagesSetting = "/sys/kernel/mm/transparent_hugepage/enabled";
constexpr const char* kHugePageSize = "/sys/kernel/mm/transparent_hugepage/hpage_pmd_size";
constexpr unsigned long long kLargestHugePage = 2ull << 20;

std::string firstLineOf(const char* path) {
    char line[256] = {};
    if (FILE* file = std::fopen(path, "re")) {
        if (!std::fgets(line, sizeof line, file))
            line[0] = '\0';
        std::fclose(file);
    }
    return line;
}

// Huge pages are given where a region asks for them unless the setting is "[never]".
size_t askedHugePageBytes() {
    std::string setting = firstLineOf(kHugePagesSetting);
    if (setting.empty() || setting.find("[never]") != std::string::npos)
        return 0;
    unsigned long long bytes = 0;
    if (std::sscanf(firstLineOf(kHugePageSize).c_str(), "%llu", &bytes) != 1 ||
        bytes > kLargestHugePage)
        return 0;
    return static_cast<size_t>(bytes);
}

void* mapped(size_t bytes) {
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
}

// A region that must stay in small pages even where the system would make huge ones unasked.
void* mappedSmall(size_t bytes) {
    void* start = mapped(bytes);
    if (start)
        madvise(start, bytes, MADV_NOHUGEPAGE);
    return start;
}

// Maps one huge page more than asked and gives back the parts before and after the aligned
// region.
void* mappedHuge(size_t bytes, size_t hugeBytes) {
    auto* raw = static_cast<char*>(mapped(bytes + hugeBytes));
    if (!raw)
        return nullptr;
    const auto address = reinterpret_cast<uintptr_t>(raw);
    auto* start = raw + (hugeBytes - address % hugeBytes) % hugeBytes;
    if (start > raw)
        munmap(raw, static_cast<size_t>(start - raw));
    if (size_t after = static_cast<size_t>(raw + bytes + hugeBytes - (start + bytes)); after > 0)
        munmap(start + bytes, after);
    madvise(start, bytes, MADV_HUGEPAGE);
    return start;
}

} // namespace

size_t hugePageBytes() {
    static const size_t bytes = askedHugePageBytes();
    return bytes;
}

void* mapPages(size_t bytes, bool huge) {
    if (huge && hugePageBytes() > 0)
        return mappedHuge(bytes, hugePageBytes());
    return mappedSmall(bytes);
}

void unmapPages(void* start, size_t bytes) {
    if (start)
        munmap(start, bytes);
}

// The kept bytes are copied into fresh small pages, which then take the region's place at the
// same address: the huge pages go whole, and nothing pointing into the region moves.
bool keepInSmallPages(void* start, size_t bytes, size_t keep) {
    void* fresh = mappedSmall(bytes);
    if (!fresh)
        return false;
    std::memcpy(fresh, start, keep);
    if (mremap(fresh, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, start) == MAP_FAILED) {
        munmap(fresh, bytes);
        return false;
    }
    return true;
}

} // namespace platform
