#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QProgressBar;
class QWidget;

namespace platform {
class TemplateDialog;
}

// The find bar: template 144, a child of a mode window (the browser's or the editor's) docked
// along its bottom, with the text to search for and the buttons Prev, Next and Cancel. Its
// buttons, and its keys -- Enter for Next, Shift+Enter for Prev, Escape for Cancel -- come out as
// commands with the buttons' ids. While a long search runs, its progress shows between Next and
// Cancel.
class FindBar : public QObject {
public:
    static constexpr int kMaxTextUnits = 256;

    FindBar(QWidget& modeWindow, std::function<void(uint16_t id)> command);

    platform::TemplateDialog* window() const { return dialog_; }
    QLineEdit* textBox() const;
    std::u16string text() const;
    // The bar's own height in pixels.
    int height() const;
    // Across the bottom of a window of this size.
    void place(int width, int windowHeight);

    void showProgress(int tested, int total);
    void hideProgress();
    QProgressBar* progressBar() const { return progress_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::TemplateDialog* dialog_; // a child of the mode window, which owns it
    QProgressBar* progress_;
    std::function<void(uint16_t)> command_;
};
