#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {
namespace {

int primaryDpi(qreal (QScreen::*dpi)() const) {
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return kDefaultDpi;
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

} // namespace platform
