#pragma once

#include <QWidget>

class WikiMode;

// A mode's own window: white, and passing its paint and size events on to the mode.
class ModeWindow : public QWidget {
    Q_OBJECT

public:
    ModeWindow(WikiMode& mode, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WikiMode& mode_;
};
