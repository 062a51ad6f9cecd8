#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct DocNode;

// The warning before a note or folder that other notes link to is deleted: how many notes link
// to it (for a folder, to notes inside it) and the tree paths of the first few.
inline constexpr size_t kLinkingNotesNamed = 5;
std::u16string linksWarningText(const DocNode& target, const std::vector<DocNode*>& linking);
