#pragma once

#include <cstddef>

// Memory straight from the system for stores that grow large: whole pages, zero until written,
// costing nothing until touched, and back with the system as soon as they are given back. A
// region may ask for huge pages, which the system fills many times faster than small ones; but
// a huge page counts in full once any byte of it is touched, so a region that ends up partly
// used is turned into small pages again.
namespace platform {

// The size of the huge pages a region may ask for, or 0 when the system gives none, or only
// pages so big (beyond 2 MiB) that a partly used one would waste much.
size_t hugePageBytes();

// A region of `bytes`, aligned to a huge page and asking for huge pages when `huge` (then
// `bytes` is a multiple of hugePageBytes()); nullptr when the system refuses.
void* mapPages(size_t bytes, bool huge);
void unmapPages(void* start, size_t bytes);

// Turns a region from mapPages into small pages from now on, its first `keep` bytes kept where
// they are and the rest given back; false, with nothing changed, when the system refuses.
bool keepInSmallPages(void* start, size_t bytes, size_t keep);

} // namespace platform
