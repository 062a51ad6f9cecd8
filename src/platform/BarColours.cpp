#include "platform/BarColours.h"

#include <QWidget>

namespace platform {

void applyBarColours(QWidget* bar) {
    static const QColor kBarBlue(0x1f, 0x4f, 0x8f);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, kBarBlue);
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(colours);
    bar->setAutoFillBackground(true);
}

} // namespace platform
