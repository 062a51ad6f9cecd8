#pragma once

#include "platform/HugePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameCollator;
struct DocNode;

// Links the freshly listed nodes of one folder and one kind in sibling order, in n log n at
// most. Each name gives a head: the eight bytes of its sort key that follow what all the keys
// share. The heads are sorted (by radix for a big folder), and only names whose heads agree are
// compared by the collator. The order is the one insertion by NameCollator::compare gives.
//
// In the language-neutral order a key is made unit by unit, so heads come straight from the
// names, each as its node is added while the name is still at hand; under a locale the keys are
// made whole when the nodes are sorted.
class SiblingSorter {
public:
    explicit SiblingSorter(const NameCollator& collator) : collator_(collator) {}

    // Takes one node of the group, in any order.
    void add(DocNode* node);
    // Links the nodes added since the last sort through `prev` and `next` in sibling order, the
    // last one before `then` (which may be null), and starts a new group; returns the first, or
    // `then` when there are none.
    DocNode* sort(DocNode* then);

private:
    struct Item {
        uint64_t head; // big-endian, zero-padded
        DocNode* node;
    };

    void headsFromKeys();
    void completeHeads();
    void sortHeads();
    void sortByHead();
    void sortRunsOfEqualHeads();
    DocNode* link(DocNode* then) const;

    // A huge folder's items are many, and live only while it is sorted.
    template <typename T> using Buffer = std::vector<T, platform::HugePageAllocator<T>>;

    const NameCollator& collator_;
    Buffer<Item> items_;
    Buffer<Item> scratch_;
    // The neutral order: the first name added, how many units all names so far share with it
    // (letters taken without their case), and the first item whose head starts there.
    std::u16string_view reference_;
    size_t commonUnits_ = 0;
    size_t firstAtCommon_ = 0;
    std::string keys_; // whole keys, made under a locale only
    std::vector<size_t> keyStarts_;
};
