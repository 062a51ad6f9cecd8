#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class NameCollator;
struct DocNode;

// Links the freshly listed nodes of one folder and one kind in sibling order, in n log n at
// most. Each name gives a head: the eight bytes of its sort key that follow what all the keys
// share. The heads are sorted (by radix for a big folder), and only names whose heads agree are
// compared by the collator. The order is the one insertion by NameCollator::compare gives.
//
// In the language-neutral order a key is made unit by unit, so heads come straight from the
// names; under a locale the keys are made whole first.
class SiblingSorter {
public:
    explicit SiblingSorter(const NameCollator& collator) : collator_(collator) {}

    // Takes `count` nodes chained through `next` in any order and links them through `prev` and
    // `next` in sibling order, the last one before `then` (which may be null); returns the first,
    // or `then` when there are none.
    DocNode* sort(DocNode* first, size_t count, DocNode* then);

private:
    struct Item {
        uint64_t head; // big-endian, zero-padded
        DocNode* node;
    };

    void headsFromNames(DocNode* first);
    void headsFromKeys(DocNode* first);
    void sortHeads();
    void sortByHead();
    void sortRunsOfEqualHeads();
    DocNode* link(DocNode* then) const;

    const NameCollator& collator_;
    std::vector<Item> items_;
    std::vector<Item> scratch_;
    std::string keys_; // whole keys, made under a locale only
    std::vector<size_t> keyStarts_;
};
