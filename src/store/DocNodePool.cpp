#include "store/DocNodePool.h"

#include "platform/PageMemory.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <new>

namespace {

// Blocks start small, so that a small tree touches a few pages, and double up to the size of a
// huge page.
constexpr size_t kBigBlockBytes = size_t{2} << 20;
constexpr size_t kFirstNodePlaces = 512;
constexpr size_t kMostNodePlaces = kBigBlockBytes / sizeof(DocNode);
constexpr size_t kUnitsPerTextBlock = 32 * 1024;
constexpr size_t kMostTextUnits = kBigBlockBytes / sizeof(char16_t);
constexpr size_t kMaxTextUnits = std::numeric_limits<uint16_t>::max();
// A huge block that the bulk left with more than this part unused goes into small pages.
constexpr size_t kMostUnusedPartOfHuge = 16;

std::u16string_view fitted(std::u16string_view text) {
    return text.substr(0, std::min(text.size(), kMaxTextUnits));
}

size_t doubled(size_t first, size_t blocksSoFar, size_t most) {
    return std::min(first << std::min<size_t>(blocksSoFar, 16), most);
}

// The storage of a block, given back with it: a small one from the heap, as the calls that map
// pages would cost more than it holds, a bigger one straight from the system's pages.
class Pages {
public:
    // Huge pages come whole: a huge region is one huge page, however little is asked.
    Pages(size_t bytes, bool huge)
        : huge_(huge && bytes <= kBigBlockBytes), bytes_(huge_ ? kBigBlockBytes : bytes),
          heap_(!huge_ && bytes_ < kHeapBelow) {
        if (heap_) {
            start_ = ::operator new(bytes_);
            return;
        }
        start_ = platform::mapPages(bytes_, huge_);
        if (!start_) {
            huge_ = false;
            start_ = platform::mapPages(bytes_, false);
        }
        if (!start_)
            throw std::bad_alloc();
    }
    ~Pages() {
        if (heap_)
            ::operator delete(start_);
        else
            platform::unmapPages(start_, bytes_);
    }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    std::byte* start() const { return static_cast<std::byte*>(start_); }

    // Huge pages are not worth keeping when much of them holds nothing.
    void settle(size_t usedBytes) {
        if (huge_ && bytes_ - usedBytes > bytes_ / kMostUnusedPartOfHuge &&
            platform::keepInSmallPages(start_, bytes_, usedBytes))
            huge_ = false;
    }

private:
    static constexpr size_t kHeapBelow = 128 * 1024;

    bool huge_;
    size_t bytes_;
    bool heap_;
    void* start_ = nullptr;
};

} // namespace

struct DocNodePool::NodeBlock {
    NodeBlock(size_t places, bool huge)
        : pages(places * sizeof(DocNode), huge), capacity(places), live((places + 63) / 64) {}

    Pages pages; // places are not zeroed: each is built when handed out
    size_t capacity;
    size_t used = 0; // places handed out at least once, from the start
    std::vector<uint64_t> live;

    void* place(size_t index) const { return pages.start() + index * sizeof(DocNode); }
    size_t indexOf(const void* place) const {
        return static_cast<size_t>(static_cast<const std::byte*>(place) - pages.start()) /
               sizeof(DocNode);
    }
    bool isLive(size_t index) const { return live[index / 64] >> (index % 64) & 1; }
    void setLive(size_t index) { live[index / 64] |= uint64_t{1} << (index % 64); }
    void clearLive(size_t index) { live[index / 64] &= ~(uint64_t{1} << (index % 64)); }
};

struct DocNodePool::TextBlock {
    TextBlock(size_t size, bool huge)
        : pages(size * sizeof(char16_t), huge), units(reinterpret_cast<char16_t*>(pages.start())),
          capacity(size) {}

    Pages pages;
    char16_t* units;
    size_t capacity;
    size_t used = 0;
};

DocNodePool::DocNodePool() = default;

DocNodePool::~DocNodePool() {
    releaseAll();
}

// The first block is never huge: it is the one kept when every node goes.
bool DocNodePool::growsHuge(size_t blocksSoFar) const {
    return bulk_ && blocksSoFar > 0 && platform::hugePageBytes() == kBigBlockBytes;
}

DocNode* DocNodePool::allocate() {
    void* place = freePlaces_;
    if (freePlaces_) {
        freePlaces_ = freePlaces_->next;
        NodeBlock& block = blockOf(place);
        block.setLive(block.indexOf(place));
    } else {
        if (nodeBlocks_.empty() || nodeBlocks_.back()->used == nodeBlocks_.back()->capacity)
            addNodeBlock();
        NodeBlock& block = *nodeBlocks_.back();
        block.setLive(block.used);
        place = block.place(block.used++);
    }
    ++liveNodes_;
    return new (place) DocNode;
}

void DocNodePool::addNodeBlock() {
    const size_t count = nodeBlocks_.size();
    const bool huge = growsHuge(count);
    auto block = std::make_unique<NodeBlock>(
        huge ? kMostNodePlaces : doubled(kFirstNodePlaces, count, kMostNodePlaces), huge);
    auto at = std::upper_bound(blocksByAddress_.begin(), blocksByAddress_.end(), block.get(),
                               [](const NodeBlock* a, const NodeBlock* b) {
                                   return std::less<const void*>()(a->place(0), b->place(0));
                               });
    blocksByAddress_.insert(at, block.get());
    nodeBlocks_.push_back(std::move(block));
}

DocNodePool::NodeBlock& DocNodePool::blockOf(const void* place) const {
    auto after = std::upper_bound(blocksByAddress_.begin(), blocksByAddress_.end(), place,
                                  [](const void* p, const NodeBlock* block) {
                                      return std::less<const void*>()(p, block->place(0));
                                  });
    return **(after - 1);
}

template <typename Visit> void DocNodePool::forEachLive(Visit visit) {
    for (const std::unique_ptr<NodeBlock>& block : nodeBlocks_) {
        for (size_t i = 0; i < block->used; ++i) {
            if (block->isLive(i))
                visit(static_cast<DocNode*>(block->place(i)));
        }
    }
}

char16_t* DocNodePool::reserveText(size_t units) {
    if (textBlocks_.empty() || textBlocks_.back()->capacity - textBlocks_.back()->used < units) {
        const size_t count = textBlocks_.size();
        const bool huge = growsHuge(count);
        const size_t size =
            huge ? kMostTextUnits : doubled(kUnitsPerTextBlock, count, kMostTextUnits);
        textBlocks_.push_back(std::make_unique<TextBlock>(std::max(units, size), huge));
    }
    TextBlock& block = *textBlocks_.back();
    char16_t* start = block.units + block.used;
    block.used += units;
    return start;
}

// Returns the unused end of the last reservation.
void DocNodePool::giveBackText(size_t units) {
    textBlocks_.back()->used -= units;
}

void DocNodePool::setText(DocNode* node, std::u16string_view name, std::u16string_view topPath) {
    name = fitted(name);
    topPath = fitted(topPath);
    char16_t* text = reserveText(name.size() + topPath.size());
    std::copy(topPath.begin(), topPath.end(), std::copy(name.begin(), name.end(), text));
    node->text_ = text;
    node->nameLength_ = static_cast<uint16_t>(name.size());
    node->topPathLength_ = static_cast<uint16_t>(topPath.size());
    liveUnits_ += name.size() + topPath.size();
}

void DocNodePool::forgetText(const DocNode* node) {
    size_t units = node->nameLength_ + node->topPathLength_;
    liveUnits_ -= units;
    deadUnits_ += units;
}

DocNode* DocNodePool::make(std::u16string_view name, uint8_t kind) {
    DocNode* node = allocate();
    node->kind = kind;
    setText(node, name, {});
    return node;
}

std::u16string_view DocNodePool::nameFromNative(std::string_view name) {
    name = name.substr(0, std::min(name.size(), kMaxTextUnits));
    char16_t* text = reserveText(name.size());
    size_t units = platform::fromUtf8(name, text);
    giveBackText(name.size() - units);
    liveUnits_ += units;
    return {text, units};
}

DocNode* DocNodePool::makeNamed(std::u16string_view name, uint8_t kind, bool link) {
    DocNode* node = allocate();
    node->kind = kind;
    node->link_ = link;
    node->text_ = name.data();
    node->nameLength_ = static_cast<uint16_t>(name.size());
    return node;
}

// The last name kept goes back whole, as a name too long for the tree does at once.
void DocNodePool::dropName(std::u16string_view name) {
    liveUnits_ -= name.size();
    TextBlock& last = *textBlocks_.back();
    if (name.data() + name.size() == last.units + last.used)
        giveBackText(name.size());
    else
        deadUnits_ += name.size();
}

DocNode* DocNodePool::makeTop(std::u16string_view name, std::u16string_view fullPath) {
    DocNode* node = allocate();
    setText(node, name, fullPath);
    return node;
}

void DocNodePool::rename(DocNode* node, std::u16string_view name) {
    forgetText(node);
    std::u16string_view topPath(node->text_ + node->nameLength_, node->topPathLength_);
    setText(node, name, topPath);
}

void DocNodePool::release(DocNode* node) {
    forgetText(node);
    NodeBlock& block = blockOf(node);
    block.clearLive(block.indexOf(node));
    node->~DocNode();
    freePlaces_ = new (node) FreePlace{freePlaces_};
    if (--liveNodes_ == 0)
        releaseAll();
}

void DocNodePool::releaseAll() {
    if (liveNodes_ > 0)
        forEachLive([](DocNode* node) { node->~DocNode(); });
    // Keep one block of each kind, the first to be filled again.
    nodeBlocks_.resize(std::min<size_t>(nodeBlocks_.size(), 1));
    blocksByAddress_.clear();
    if (!nodeBlocks_.empty()) {
        NodeBlock& first = *nodeBlocks_.front();
        first.used = 0;
        std::fill(first.live.begin(), first.live.end(), 0);
        blocksByAddress_.push_back(&first);
    }
    textBlocks_.resize(std::min<size_t>(textBlocks_.size(), 1));
    if (!textBlocks_.empty())
        textBlocks_.front()->used = 0;
    freePlaces_ = nullptr;
    liveNodes_ = 0;
    liveUnits_ = 0;
    deadUnits_ = 0;
}

// Only the newest blocks can be partly used: the others were full when a newer one was made.
void DocNodePool::endBulk() {
    bulk_ = false;
    if (!nodeBlocks_.empty())
        nodeBlocks_.back()->pages.settle(nodeBlocks_.back()->used * sizeof(DocNode));
    if (!textBlocks_.empty())
        textBlocks_.back()->pages.settle(textBlocks_.back()->used * sizeof(char16_t));
}

bool DocNodePool::wantsCompaction() const {
    return deadUnits_ > liveUnits_ && deadUnits_ > kUnitsPerTextBlock;
}

void DocNodePool::compact() {
    std::vector<std::unique_ptr<TextBlock>> old;
    old.swap(textBlocks_);
    liveUnits_ = 0;
    deadUnits_ = 0;
    forEachLive([this](DocNode* node) {
        setText(node, node->name(), {node->text_ + node->nameLength_, node->topPathLength_});
    });
}
