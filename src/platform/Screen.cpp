/*
 * Asks Qt for the screens' resolution and usable areas on every call and caches nothing, so later
 * calls can give different values.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {
namespace {

// The getter comes in as a member pointer, so both axes share the same fallback to kDefaultDpi.
int primaryDpi(qreal (QScreen::*dpi)() const) {
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return kDefaultDpi;
    // Rounds to the nearest integer: 95.6 gives 96, where a plain cast would give 95.
    int value = int(std::lround((screen->*dpi)()));
    return value > 0 ? value : kDefaultDpi;
}

} // namespace

int logicalDpiX() {
    return primaryDpi(&QScreen::logicalDotsPerInchX);
}

int logicalDpiY() {
    return primaryDpi(&QScreen::logicalDotsPerInchY);
}

std::vector<PixelRect> availableScreenAreas() {
    std::vector<PixelRect> areas;
    if (!qGuiApp)
        return areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return areas;
}

} // namespace platform
