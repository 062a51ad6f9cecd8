/*
 * A ring is painted in the window's margin around the pane that has the keyboard focus, and these
 * tests compare its state with the pixels drawn. The window owns the ring and calls it from
 * paintEvent; grab() renders the window into an image that ringShown() then scans. Events are
 * processed after each change of focus or geometry, before anything is read.
 */
#include "platform/FocusRing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A window with two panes in its margins, the second holding a control of its own.
class RingedWindow : public QWidget {
public:
    RingedWindow() {
        QPalette white = palette();
        // A plain white background makes it certain that highlight pixels come from the ring.
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        setAutoFillBackground(true);
        resize(200, 200);
        left->setGeometry(10, 10, 80, 180);
        right->setGeometry(110, 10, 80, 180);
        // A plain QWidget starts with Qt::NoFocus, unlike a QLineEdit.
        right->setFocusPolicy(Qt::StrongFocus);
        control->setGeometry(5, 5, 70, 20);
        show();
        activateWindow();
        QApplication::processEvents();
    }

    // Every pixel of the ring around the pane, drawn in the highlight colour.
    bool ringShown(const QWidget& pane) {
        const QImage image = grab().toImage();
        const QRgb highlight = palette().color(QPalette::Highlight).rgb();
        // The pane's geometry is in window coordinates, the same as the grabbed image.
        for (const QRect& part : platform::FocusRing::band(pane.geometry())) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    if (image.pixel(x, y) != highlight)
                        return false;
                }
            }
        }
        return true;
    }

    // Members are initialised in this order before the constructor body runs: the ring comes
    // before the panes exist, and right must precede control, its child.
    platform::FocusRing ring{*this};
    QLineEdit* left = new QLineEdit(this);
    QWidget* right = new QWidget(this);
    QLineEdit* control = new QLineEdit(right);

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        ring.paint(painter);
    }
};

TEST(FocusRing, GoesRoundThePaneWithTheFocusAndFollowsIt) {
    RingedWindow window;
    struct Row {
        const char* name;
        QWidget* focus;
        QWidget* ringed;
    } rows[] = {
        {"a pane", window.left, window.left},
        {"another pane", window.right, window.right},
        {"a control inside a pane draws its own", window.control, nullptr},
        {"back to a pane", window.left, window.left},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.focus->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(window.ring.ringed(), row.ringed);
        EXPECT_EQ(window.ringShown(*window.left), row.ringed == window.left);
        EXPECT_EQ(window.ringShown(*window.right), row.ringed == window.right);
    }

    const QRect before = window.left->geometry();
    window.left->setGeometry(20, 30, 60, 100);
    QApplication::processEvents();
    EXPECT_TRUE(window.ringShown(*window.left));
    const QImage image = window.grab().toImage();
    // This is pixel (8, 8), just outside the pane's old corner at (10, 10), which must be
    // background again after the move.
    EXPECT_EQ(image.pixel(before.topLeft() - QPoint(2, 2)), QColor(Qt::white).rgb());

    window.left->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(window.ring.ringed(), nullptr);
    EXPECT_FALSE(window.ringShown(*window.left));
}

} // namespace
