/*
 * Keeps the main window's place in the settings store and fits it to the screens at hand. load()
 * and save() use the same five values and byte order, so what one writes the other can read.
 * load() also rejects rectangles out of range, which keeps the int sums in onScreens() from
 * overflowing. onScreens() works on a copy and leaves the stored placement alone.
 */
#include "platform/WindowPlacement.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <string>

// The key holds four numbers and a flag, of the kinds the settings use:
//   "Left"=number:0xffffff38      -200: signed 32-bit, two's complement
//   "Top"=number:0x00000040
//   "Width"=number:0x000001e0
//   "Height"=number:0x00000280
//   "Maximized"=binary:01
// A missing or damaged number costs the whole placement; a missing or damaged flag reads as not
// maximised.
namespace platform {
namespace {

using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;

constexpr char16_t kLeft[] = u"Left";
constexpr char16_t kTop[] = u"Top";
constexpr char16_t kWidth[] = u"Width";
constexpr char16_t kHeight[] = u"Height";
constexpr char16_t kMaximized[] = u"Maximized";

constexpr size_t kNumberBytes = 4;
// Far beyond any desktop, small enough that no sum below overflows.
constexpr int kMaxCoordinate = 1 << 20;
// The largest right or bottom edge is thus 1048576 + 65536 = 1114112, well within an int.
constexpr int kMaxSide = 1 << 16;

std::optional<int> readNumber(SettingsStore& store, const char16_t* name) {
    std::optional<Value> value = store.readValue(name, kNumberBytes);
    if (!value || value->kind != Kind::Number || value->bytes.size() != kNumberBytes)
        return std::nullopt;
    // The lowest byte comes first: 38 ff ff ff gives 0xffffff38, which the signed cast below turns
    // into -200.
    uint32_t bits = 0;
    for (size_t i = 0; i < kNumberBytes; ++i)
        bits |= uint32_t(value->bytes[i]) << (8 * i);
    return int(int32_t(bits));
}

bool writeNumber(SettingsStore& store, const char16_t* name, int number) {
    // Unsigned bits make the shifts below plain for negative numbers too; the bytes go out lowest
    // first, as readNumber() expects them.
    const auto bits = uint32_t(number);
    Value value{Kind::Number, {}};
    for (size_t i = 0; i < kNumberBytes; ++i)
        value.bytes.push_back(uint8_t(bits >> (8 * i)));
    return store.writeValue(name, value);
}

bool inReach(const PixelRect& r) {
    auto between = [](int n, int low, int high) { return n >= low && n <= high; };
    return between(r.x, -kMaxCoordinate, kMaxCoordinate) &&
           between(r.y, -kMaxCoordinate, kMaxCoordinate) && between(r.width, 1, kMaxSide) &&
           between(r.height, 1, kMaxSide);
}

int64_t overlap(const PixelRect& a, const PixelRect& b) {
    // Rectangles that only touch give 0 here and so count as not overlapping. The 64-bit type
    // matters for the product below, as two sides of 65536 already exceed an int.
    const int64_t across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int64_t down = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > 0 && down > 0 ? across * down : 0;
}

// Twice the distance between the centres, squared.
int64_t farness(const PixelRect& a, const PixelRect& b) {
    // Doubling avoids halving an odd width: x 0 and width 101 give 101 instead of 50.5. Only the
    // order of the results counts, so no root is taken.
    const int64_t across = int64_t(2) * a.x + a.width - (int64_t(2) * b.x + b.width);
    const int64_t down = int64_t(2) * a.y + a.height - (int64_t(2) * b.y + b.height);
    return across * across + down * down;
}

// Moves start (of a run of this length) so that the run lies within [from, from + room).
int within(int start, int length, int from, int room) {
    // std::clamp needs length <= room, or its bounds would cross. For example, start 1800, length
    // 480 and room 1920 from 0 give 1440.
    return std::clamp(start, from, from + room - length);
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::load(SettingsStore& store) {
    if (!store.openKey())
        return std::nullopt;
    std::optional<int> left = readNumber(store, kLeft);
    std::optional<int> top = readNumber(store, kTop);
    std::optional<int> width = readNumber(store, kWidth);
    std::optional<int> height = readNumber(store, kHeight);
    std::optional<Value> maximized = store.readValue(kMaximized, 1);
    // Closed before the checks, so that no early return below leaves the key open.
    store.closeKey();
    if (!left || !top || !width || !height)
        return std::nullopt;
    WindowPlacement placement{{*left, *top, *width, *height}};
    if (!inReach(placement.normal))
        return std::nullopt;
    placement.maximized = maximized && maximized->kind == Kind::Binary &&
                          maximized->bytes.size() == 1 && maximized->bytes[0] != 0;
    return placement;
}

bool WindowPlacement::save(SettingsStore& store) const {
    if (!store.createKey())
        return false;
    // The first write that fails skips the rest, and the values already written stay with the
    // store.
    bool written = writeNumber(store, kLeft, normal.x) && writeNumber(store, kTop, normal.y) &&
                   writeNumber(store, kWidth, normal.width) &&
                   writeNumber(store, kHeight, normal.height) &&
                   store.writeValue(kMaximized, Value{Kind::Binary, {uint8_t(maximized)}});
    // closeKey() stands first so that it runs even after a failed write; its own failure makes the
    // save fail too.
    return store.closeKey() && written;
}

WindowPlacement WindowPlacement::onScreens(std::span<const PixelRect> screens) const {
    if (screens.empty())
        return *this;
    // Of screens with equal overlap the first in the list wins.
    auto best = std::max_element(screens.begin(), screens.end(),
                                 [this](const PixelRect& a, const PixelRect& b) {
                                     return overlap(normal, a) < overlap(normal, b);
                                 });
    // If even the largest overlap is 0, the window is on none of the screens, and the distance
    // between centres decides.
    if (overlap(normal, *best) == 0) {
        best = std::min_element(screens.begin(), screens.end(),
                                [this](const PixelRect& a, const PixelRect& b) {
                                    return farness(normal, a) < farness(normal, b);
                                });
    }
    const PixelRect& area = *best;
    WindowPlacement placed = *this;
    // The size is cut down before the position is worked out, because within() relies on a length
    // that fits the area.
    placed.normal.width = std::min(normal.width, area.width);
    placed.normal.height = std::min(normal.height, area.height);
    placed.normal.x = within(normal.x, placed.normal.width, area.x, area.width);
    placed.normal.y = within(normal.y, placed.normal.height, area.y, area.height);
    return placed;
}

} // namespace platform
