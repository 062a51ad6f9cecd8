#pragma once

#include "platform/FocusRing.h"

#include <QWidget>

class WikiMode;

// A mode's own window: white, and passing its paint and size events on to the mode. The pane
// that has the keyboard focus has a ring around it.
class ModeWindow : public QWidget {
    Q_OBJECT

public:
    ModeWindow(WikiMode& mode, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WikiMode& mode_;
    platform::FocusRing focusRing_{*this};
};
