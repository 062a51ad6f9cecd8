#include "platform/BarColours.h"

#include <QToolButton>

namespace platform {
namespace {

const QColor kBarBlue(0x1f, 0x4f, 0x8f);

// On its own buttons only: a style sheet on the bar would reach the menus it owns as well.
constexpr char kBarButtonSheet[] = R"(
QToolButton { color: white; background: transparent; border: 1px solid transparent;
              border-radius: 2px; padding: 2px 6px; }
QToolButton:hover { background: #3a6fb4; }
QToolButton:pressed { background: #12335f; }
QToolButton:focus { border-color: white; }
)";

} // namespace

void applyBarColours(QWidget* bar) {
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, kBarBlue);
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(colours);
    bar->setAutoFillBackground(true);
}

void applyBarButtonColours(QToolButton* button) {
    button->setStyleSheet(QString::fromLatin1(kBarButtonSheet));
}

} // namespace platform
