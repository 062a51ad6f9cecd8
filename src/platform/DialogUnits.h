#pragma once

// Dialog units to pixels. A dialog's base units are its font's average character width and
// height in pixels; a dialog unit is a quarter of the first across and an eighth of the second
// down. Rectangles convert their edges, so neighbouring controls stay flush.
namespace platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

class DialogUnits {
public:
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    PixelRect toPixels(int x, int y, int cx, int cy) const;

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

private:
    int baseX_;
    int baseY_;
};

} // namespace platform
