/*
 * Scales dialog units by the font's base units, with one divisor for each direction.
 */
#include "platform/DialogUnits.h"

#include "platform/MulDiv.h"

namespace platform {
namespace {

constexpr int kUnitsPerCharWidth = 4;
constexpr int kUnitsPerCharHeight = 8;

} // namespace

int DialogUnits::toPixelsX(int units) const {
    return mulDiv(units, baseX_, kUnitsPerCharWidth);
}

int DialogUnits::toPixelsY(int units) const {
    return mulDiv(units, baseY_, kUnitsPerCharHeight);
}

PixelRect DialogUnits::toPixels(int x, int y, int cx, int cy) const {
    int left = toPixelsX(x);
    int top = toPixelsY(y);
    // A control at 10 with width 5 ends at toPixelsX(15), exactly where one at 15 starts.
    return {left, top, toPixelsX(x + cx) - left, toPixelsY(y + cy) - top};
}

} // namespace platform
