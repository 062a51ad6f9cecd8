#include "store/SiblingSorter.h"

#include "store/DocNode.h"
#include "store/NameCollator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr size_t kHeadBytes = 8;
// Below this many names the byte passes cost more than comparisons.
constexpr size_t kRadixFrom = 256;

uint64_t headOf(std::string_view bytes) {
    uint64_t head = 0;
    for (size_t b = 0; b < kHeadBytes; ++b)
        head = head << 8 | (b < bytes.size() ? static_cast<unsigned char>(bytes[b]) : 0);
    return head;
}

// How many units all the names begin with, letters taken without their case.
size_t commonFoldedStart(const DocNode* first) {
    std::u16string_view start = first->name();
    size_t common = start.size();
    for (const DocNode* node = first; node; node = node->next) {
        std::u16string_view name = node->name().substr(0, common);
        if (name.size() == common &&
            std::memcmp(name.data(), start.data(), common * sizeof(char16_t)) == 0)
            continue; // the common start unit for unit, as most names of a folder have it
        auto same = [](char16_t a, char16_t b) {
            return a == b || NameCollator::fold(a) == NameCollator::fold(b);
        };
        common = static_cast<size_t>(
            std::mismatch(name.begin(), name.end(), start.begin(), same).first - name.begin());
    }
    return common;
}

} // namespace

DocNode* SiblingSorter::sort(DocNode* first, size_t count, DocNode* then) {
    if (!first)
        return then;
    items_.resize(count);
    if (collator_.isLanguageNeutral())
        headsFromNames(first);
    else
        headsFromKeys(first);
    sortHeads();
    sortRunsOfEqualHeads();
    return link(then);
}

// The neutral key is made unit by unit, so units that all names share in folded form are bytes
// that all keys share.
void SiblingSorter::headsFromNames(DocNode* first) {
    const size_t commonUnits = commonFoldedStart(first);
    size_t i = 0;
    for (DocNode* node = first; node; node = node->next)
        items_[i++] = {NameCollator::neutralKeyHead(node->name().substr(commonUnits)), node};
}

void SiblingSorter::headsFromKeys(DocNode* first) {
    keys_.clear();
    keyStarts_.clear();
    for (const DocNode* node = first; node; node = node->next) {
        keyStarts_.push_back(keys_.size());
        collator_.appendKey(node->name(), keys_);
    }
    keyStarts_.push_back(keys_.size());
    const std::string_view keys(keys_);
    auto key = [&](size_t i) {
        return keys.substr(keyStarts_[i], keyStarts_[i + 1] - keyStarts_[i]);
    };
    size_t common = key(0).size();
    for (size_t i = 1; i < items_.size(); ++i) {
        std::string_view start = key(i).substr(0, common);
        common = static_cast<size_t>(
            std::mismatch(start.begin(), start.end(), key(0).begin()).first - start.begin());
    }
    size_t i = 0;
    for (DocNode* node = first; node; node = node->next, ++i)
        items_[i] = {headOf(key(i).substr(common)), node};
}

// A listing already in order, or in reverse order, as some file systems give it, costs one pass.
void SiblingSorter::sortHeads() {
    auto before = [](const Item& a, const Item& b) { return a.head < b.head; };
    auto after = [](const Item& a, const Item& b) { return a.head > b.head; };
    if (std::is_sorted(items_.begin(), items_.end(), before))
        return;
    if (std::is_sorted(items_.begin(), items_.end(), after))
        std::reverse(items_.begin(), items_.end());
    else if (items_.size() >= kRadixFrom)
        sortByHead();
    else
        std::sort(items_.begin(), items_.end(), before);
}

// Least significant byte first, each pass stable. A byte that all heads share needs no pass;
// one read counts the others.
void SiblingSorter::sortByHead() {
    uint64_t varying = 0;
    for (const Item& item : items_)
        varying |= item.head ^ items_.front().head;
    std::vector<unsigned> shifts;
    for (unsigned shift = 0; shift < 8 * kHeadBytes; shift += 8) {
        if ((varying >> shift) & 0xFF)
            shifts.push_back(shift);
    }
    std::vector<std::array<uint32_t, 256>> counts(shifts.size());
    for (const Item& item : items_) {
        for (size_t pass = 0; pass < shifts.size(); ++pass)
            ++counts[pass][(item.head >> shifts[pass]) & 0xFF];
    }
    scratch_.resize(items_.size());
    for (size_t pass = 0; pass < shifts.size(); ++pass) {
        std::array<uint32_t, 256>& slots = counts[pass];
        uint32_t next = 0;
        for (uint32_t& slot : slots)
            next += std::exchange(slot, next);
        for (const Item& item : items_)
            scratch_[slots[(item.head >> shifts[pass]) & 0xFF]++] = item;
        items_.swap(scratch_);
    }
}

// Where heads agree (the padding of a short head may even equal real zero bytes of a longer
// one) the collator decides.
void SiblingSorter::sortRunsOfEqualHeads() {
    auto comesBefore = [this](const Item& a, const Item& b) {
        return collator_.compare(a.node->name(), b.node->name()) < 0;
    };
    for (auto run = items_.begin(); run != items_.end();) {
        auto end = std::find_if(run, items_.end(),
                                [&](const Item& item) { return item.head != run->head; });
        if (end - run > 1)
            std::sort(run, end, comesBefore);
        run = end;
    }
}

DocNode* SiblingSorter::link(DocNode* then) const {
    DocNode* last = nullptr;
    for (const Item& item : items_) {
        item.node->prev = last;
        if (last)
            last->next = item.node;
        last = item.node;
    }
    last->next = then;
    if (then)
        then->prev = last;
    return items_.front().node;
}
