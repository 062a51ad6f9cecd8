#pragma once

#include <QWidget>

#include <functional>

// The bar between the browser's two panes that the mouse drags: it lies in the gap between
// them, across the window when they are stacked and down it when they lie side by side, and
// the cursor over it shows which way it moves. It only reports; the browser turns the place
// dragged to into its split ratio and lays the panes out again, the bar with them.
class PaneDivider : public QWidget {
    Q_OBJECT

public:
    // A drag's start; where the divider's middle is to go, in its parent's coordinates along
    // the way it moves, at each move of the drag; and the drag's end.
    std::function<void()> pressed;
    std::function<void(int position)> dragged;
    std::function<void()> released;

    explicit PaneDivider(QWidget* parent);

    // Side by side the bar stands upright between the panes and moves across.
    void setSideBySide(bool sideBySide);
    bool sideBySide() const { return sideBySide_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int along(const QPoint& inParent) const;

    bool sideBySide_ = true;
    bool dragging_ = false;
    int grabOffset_ = 0; // from the bar's middle to where the mouse took it
};
