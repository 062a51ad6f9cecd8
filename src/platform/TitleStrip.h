#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace platform {

// The strip along the top of a full-screen window: its title and, when shown, the "ok" button
// that sends command 1 (IDOK).
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    explicit TitleStrip(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

    void setDoneButtonVisible(bool visible);
    bool isDoneButtonVisible() const;
    QToolButton* doneButton() const { return done_; }

signals:
    void command(int id);

private:
    QLabel* title_;
    QToolButton* done_;
};

} // namespace platform
