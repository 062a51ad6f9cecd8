#pragma once

#include <string_view>

struct DocNode;

// The longest tree path that can name a note (a path buffer holds 257 units with its end).
inline constexpr size_t kMaxTreePathUnits = 256;

// The note that a tree path such as «/Diary/2009-01-01.txt» names below root, or null. The
// path's first character is skipped (it is the leading "/"); components are compared exactly,
// and only the last one may name a note, by its whole name or by its name without the ".txt"
// (the whole name first). Longer paths than kMaxTreePathUnits name nothing.
DocNode* resolveTreePath(DocNode* root, std::u16string_view path);
