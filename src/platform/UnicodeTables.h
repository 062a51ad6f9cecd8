#pragma once

#include <cstddef>

// The Unicode data the program needs beyond UTF-8, as sorted tables (UnicodeTables.cpp is made
// by scripts/make-unicode-tables); Unicode.h answers from them.
namespace platform::unicode {

// Code points first..last, every stride-th one from first, fold to themselves plus delta.
struct FoldRun {
    char32_t first;
    char32_t last;
    char32_t stride;
    long delta;
};

struct CodeRange {
    char32_t first;
    char32_t last;
};

extern const FoldRun kFoldRuns[];
extern const size_t kFoldRunCount;
extern const CodeRange kWordRanges[];
extern const size_t kWordRangeCount;

} // namespace platform::unicode
