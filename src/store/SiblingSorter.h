#pragma once

#include "platform/HugePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameCollator;

// Puts the freshly listed names of one folder and one kind in sibling order, in n log n at most,
// so that their nodes can be made in that order, each beside its neighbours. Each name gives a
// head: the eight bytes of its sort key that follow what all the keys share. The heads are
// sorted (by radix for a big folder), and only names whose heads agree are compared by the
// collator. The order is the one insertion by NameCollator::compare gives.
//
// In the language-neutral order a key is made unit by unit, so heads come straight from the
// names, each as it is added while the name is still at hand; under a locale the keys are made
// whole when the names are sorted.
class SiblingSorter {
public:
    explicit SiblingSorter(const NameCollator& collator) : collator_(collator) {}

    // Takes one name of the group, in any order, with a tag of the caller's. The name's units
    // must stay where they are until the group is sorted.
    void add(std::u16string_view name, uint32_t tag);
    // Hands the names added since the last sort to take(name, tag) in sibling order, and starts
    // a new group.
    template <typename Take> void sort(Take take) {
        order();
        for (const Item& item : items_)
            take(std::u16string_view(item.name, item.length), item.tag);
        items_.clear();
    }

private:
    struct Item {
        uint64_t head; // big-endian, zero-padded
        const char16_t* name;
        uint32_t length;
        uint32_t tag;

        std::u16string_view view() const { return {name, length}; }
    };

    void order();
    void headsFromKeys();
    void completeHeads();
    void sortHeads();
    void sortByHead();
    void sortRunsOfEqualHeads();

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
