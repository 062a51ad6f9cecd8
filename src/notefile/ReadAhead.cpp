#include "notefile/ReadAhead.h"

namespace {

// Reading small files is mostly the system's work, and the readers of one process share its
// table of open files: beyond eight, they mostly wait for each other.
constexpr unsigned kMaxThreads = 8;

} // namespace

unsigned defaultReadAheadThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}
