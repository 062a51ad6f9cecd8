#include "store/DocNodePool.h"

#include "platform/Text.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <functional>
#include <limits>
#include <new>

namespace {

constexpr size_t kNodesPerBlock = 512;
constexpr size_t kUnitsPerTextBlock = 32 * 1024;
constexpr size_t kMaxTextUnits = std::numeric_limits<uint16_t>::max();

std::u16string_view fitted(std::u16string_view text) {
    return text.substr(0, std::min(text.size(), kMaxTextUnits));
}

} // namespace

struct DocNodePool::NodeBlock {
    alignas(DocNode) std::byte storage[kNodesPerBlock * sizeof(DocNode)];
    std::bitset<kNodesPerBlock> live;
    size_t used = 0; // places handed out at least once, from the start

    void* place(size_t index) { return storage + index * sizeof(DocNode); }
    size_t indexOf(const void* place) const {
        return static_cast<size_t>(static_cast<const std::byte*>(place) - storage) /
               sizeof(DocNode);
    }
};

struct DocNodePool::TextBlock {
    explicit TextBlock(size_t size) : units(new char16_t[size]), capacity(size) {}

    std::unique_ptr<char16_t[]> units;
    size_t capacity;
    size_t used = 0;
};

DocNodePool::DocNodePool() = default;

DocNodePool::~DocNodePool() {
    releaseAll();
}

DocNode* DocNodePool::allocate() {
    void* place = freePlaces_;
    if (freePlaces_) {
        freePlaces_ = freePlaces_->next;
        NodeBlock& block = blockOf(place);
        block.live.set(block.indexOf(place));
    } else {
        if (nodeBlocks_.empty() || nodeBlocks_.back()->used == kNodesPerBlock)
            addNodeBlock();
        NodeBlock& block = *nodeBlocks_.back();
        block.live.set(block.used);
        place = block.place(block.used++);
    }
    ++liveNodes_;
    return new (place) DocNode;
}

void DocNodePool::addNodeBlock() {
    NodeBlock* block = new NodeBlock; // places are not zeroed: each is built when handed out
    nodeBlocks_.emplace_back(block);
    auto at = std::upper_bound(blocksByAddress_.begin(), blocksByAddress_.end(), block,
                               std::less<const NodeBlock*>());
    blocksByAddress_.insert(at, block);
}

DocNodePool::NodeBlock& DocNodePool::blockOf(const void* place) const {
    auto after = std::upper_bound(
        blocksByAddress_.begin(), blocksByAddress_.end(), place,
        [](const void* p, const NodeBlock* block) { return std::less<const void*>()(p, block); });
    return **(after - 1);
}

template <typename Visit> void DocNodePool::forEachLive(Visit visit) {
    for (const std::unique_ptr<NodeBlock>& block : nodeBlocks_) {
        for (size_t i = 0; i < block->used; ++i) {
            if (block->live[i])
                visit(static_cast<DocNode*>(block->place(i)));
        }
    }
}

char16_t* DocNodePool::reserveText(size_t units) {
    if (textBlocks_.empty() || textBlocks_.back()->capacity - textBlocks_.back()->used < units)
        textBlocks_.push_back(std::make_unique<TextBlock>(std::max(units, kUnitsPerTextBlock)));
    TextBlock& block = *textBlocks_.back();
    char16_t* start = block.units.get() + block.used;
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

DocNode* DocNodePool::makeFromNative(std::string_view name, uint8_t kind, bool link) {
    DocNode* node = allocate();
    node->kind = kind;
    node->link_ = link;
    name = name.substr(0, std::min(name.size(), kMaxTextUnits));
    char16_t* text = reserveText(name.size());
    size_t units = platform::fromUtf8(name, text);
    giveBackText(name.size() - units);
    node->text_ = text;
    node->nameLength_ = static_cast<uint16_t>(units);
    liveUnits_ += units;
    return node;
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
    block.live.reset(block.indexOf(node));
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
        nodeBlocks_.front()->used = 0;
        nodeBlocks_.front()->live.reset();
        blocksByAddress_.push_back(nodeBlocks_.front().get());
    }
    textBlocks_.resize(std::min<size_t>(textBlocks_.size(), 1));
    if (!textBlocks_.empty())
        textBlocks_.front()->used = 0;
    freePlaces_ = nullptr;
    liveNodes_ = 0;
    liveUnits_ = 0;
    deadUnits_ = 0;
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
