#include "store/SiblingSorter.h"

#include "store/NameCollator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kHeadBytes = 8;
// Below this many names the byte passes cost more than comparisons.
constexpr size_t kRadixFrom = 256;
// Counts of one radix pass stay in the fastest cache.
constexpr unsigned kMostDigitBits = 11;
// A folder that has shown this many names gets room for a great many at once, so that its items
// are not copied again and again as they grow: room that is never written costs no memory.
constexpr size_t kBigFolder = 4096;
constexpr size_t kRoomInABigFolder = size_t{1} << 20;

uint64_t headOf(std::string_view bytes) {
    uint64_t head = 0;
    for (size_t b = 0; b < kHeadBytes; ++b)
        head = head << 8 | (b < bytes.size() ? static_cast<unsigned char>(bytes[b]) : 0);
    return head;
}

// Four units a word: the starts compared are short, and a call to compare them would cost more.
bool sameUnits(const char16_t* a, const char16_t* b, size_t count) {
    size_t i = 0;
    for (uint64_t x, y; i + 4 <= count; i += 4) {
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            return false;
    }
    for (; i < count; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// How many of the first `common` units of `reference` the name begins with, letters taken
// without their case.
size_t commonFoldedStart(std::u16string_view name, std::u16string_view reference, size_t common) {
    std::u16string_view start = name.substr(0, common);
    if (start.size() == common && sameUnits(start.data(), reference.data(), common))
        return common; // the common start unit for unit, as most names of a folder have it
    auto same = [](char16_t a, char16_t b) {
        return a == b || NameCollator::fold(a) == NameCollator::fold(b);
    };
    return static_cast<size_t>(
        std::mismatch(start.begin(), start.end(), reference.begin(), same).first - start.begin());
}

} // namespace

// The neutral key is made unit by unit, so units that all names share in folded form are bytes
// that all keys share.
void SiblingSorter::add(std::u16string_view name, uint32_t tag) {
    if (items_.size() == kBigFolder && items_.capacity() < kRoomInABigFolder)
        items_.reserve(kRoomInABigFolder);
    const auto length = static_cast<uint32_t>(name.size());
    if (!collator_.isLanguageNeutral()) {
        items_.push_back({0, name.data(), length, tag});
        return;
    }
    if (items_.empty()) {
        reference_ = name;
        commonUnits_ = name.size();
        firstAtCommon_ = 0;
    } else if (size_t common = commonFoldedStart(name, reference_, commonUnits_);
               common < commonUnits_) {
        commonUnits_ = common;
        firstAtCommon_ = items_.size();
    }
    items_.push_back(
        {NameCollator::neutralKeyHead(name.substr(commonUnits_)), name.data(), length, tag});
}

void SiblingSorter::order() {
    if (items_.empty())
        return;
    if (collator_.isLanguageNeutral())
        completeHeads();
    else
        headsFromKeys();
    sortHeads();
    sortRunsOfEqualHeads();
}

// Heads made before the common start last shrank began further on: they are made again from
// where all the names agree.
void SiblingSorter::completeHeads() {
    for (size_t i = 0; i < firstAtCommon_; ++i)
        items_[i].head = NameCollator::neutralKeyHead(items_[i].view().substr(commonUnits_));
}

void SiblingSorter::headsFromKeys() {
    keys_.clear();
    keyStarts_.clear();
    for (const Item& item : items_) {
        keyStarts_.push_back(keys_.size());
        collator_.appendKey(item.view(), keys_);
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
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i].head = headOf(key(i).substr(common));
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

// The heads are packed first: each byte place spans from its least to its greatest value, and a
// head becomes the number its bytes make within those spans, so that names differing in a few
// digits, as numbered notes do, have small keys. Packing keeps the heads' order and which of them
// are equal. Keys fewer than twice the names are counted out in one pass; larger ones go by
// radix, least significant digit first, each pass stable.
void SiblingSorter::sortByHead() {
    using Bytes = std::array<uint8_t, kHeadBytes>; // a head as it lies in memory
    auto bytesOf = [](uint64_t head) {
        Bytes bytes;
        std::memcpy(bytes.data(), &head, kHeadBytes);
        return bytes;
    };
    Bytes least;
    Bytes greatest;
    least.fill(0xFF);
    greatest.fill(0);
    for (const Item& item : items_) {
        const Bytes bytes = bytesOf(item.head);
        for (size_t at = 0; at < kHeadBytes; ++at) {
            least[at] = std::min(least[at], bytes[at]);
            greatest[at] = std::max(greatest[at], bytes[at]);
        }
    }
    std::array<uint64_t, kHeadBytes> weights{};
    uint64_t weight = 1;
    uint64_t largest = 0;
    for (size_t place = 0; place < kHeadBytes; ++place) { // least significant first
        const size_t at =
            std::endian::native == std::endian::little ? place : kHeadBytes - 1 - place;
        const uint64_t span = greatest[at] - least[at] + 1u;
        weights[at] = span > 1 ? weight : 0;
        largest += (span - 1) * weight;
        weight *= span; // wraps only past the last place, where it is not used
    }
    const bool dense = largest < 2 * items_.size();
    const unsigned bits = static_cast<unsigned>(std::bit_width(largest));
    const unsigned passes = dense ? 1 : (bits + kMostDigitBits - 1) / kMostDigitBits;
    const unsigned digitBits = dense ? bits : (bits + passes - 1) / passes;
    const size_t digits = dense ? largest + 1 : size_t{1} << digitBits;
    auto digitOf = [&](uint64_t key, unsigned pass) {
        return static_cast<size_t>(dense ? key : (key >> (pass * digitBits)) & (digits - 1));
    };
    Buffer<uint32_t> counts(passes * digits);
    for (Item& item : items_) {
        const Bytes bytes = bytesOf(item.head);
        uint64_t key = 0;
        for (size_t at = 0; at < kHeadBytes; ++at)
            key += static_cast<uint8_t>(bytes[at] - least[at]) * weights[at];
        item.head = key;
        for (unsigned pass = 0; pass < passes; ++pass)
            ++counts[pass * digits + digitOf(key, pass)];
    }
    scratch_.resize(items_.size());
    for (unsigned pass = 0; pass < passes; ++pass) {
        uint32_t* slots = counts.data() + pass * digits;
        uint32_t next = 0;
        for (size_t digit = 0; digit < digits; ++digit)
            next += std::exchange(slots[digit], next);
        for (const Item& item : items_)
            scratch_[slots[digitOf(item.head, pass)]++] = item;
        items_.swap(scratch_);
    }
}

// Where heads agree (the padding of a short head may even equal real zero bytes of a longer
// one) the collator decides.
void SiblingSorter::sortRunsOfEqualHeads() {
    auto comesBefore = [this](const Item& a, const Item& b) {
        return collator_.compare(a.view(), b.view()) < 0;
    };
    for (auto run = items_.begin(); run != items_.end();) {
        auto end = std::find_if(run, items_.end(),
                                [&](const Item& item) { return item.head != run->head; });
        if (end - run > 1)
            std::sort(run, end, comesBefore);
        run = end;
    }
}
