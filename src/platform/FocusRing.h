#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

namespace platform {

// A ring in the highlight colour around the child of a window that has the keyboard focus,
// drawn on the window in the margin around the child: the panes of a mode window (the tree, a
// rendered note, the edit box) show no focus of their own that tells one pane from another.
// Only direct children get a ring; the controls of a bar or a dialog inside the window draw
// their own focus. The ring follows the child when it moves and goes when the focus leaves it.
class FocusRing : public QObject {
public:
    static constexpr int kGap = 1;   // between the child and the ring, pixels
    static constexpr int kWidth = 2; // the ring's thickness

    explicit FocusRing(QWidget& window);

    // The window's paintEvent calls this after painting its own background.
    void paint(QPainter& painter) const;
    // The child the ring is around; nullptr while none of them has the focus.
    QWidget* ringed() const { return ringed_; }
    // The pixels of the ring around a child with this geometry.
    static QRegion band(const QRect& child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focus);
    void refresh();

    QWidget& window_;
    QPointer<QWidget> ringed_;
    QRegion drawn_; // where the ring is, as the window was last asked to paint it
};

} // namespace platform
