/*
 * Shows real QMessageBox windows through QtMessageBoxHandler and operates them from a timer.
 * messageBox does not return until its box is closed, so showAndPress starts the timer beforehand
 * and lets it find the box, note its looks and press a button. The tests then compare the noted
 * looks and the returned answer with tables of flags.
 */
#include "platform/QtMessageBoxHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace platform;

constexpr int kPollMs = 10;
// 500 polls of 10 ms give a box about five seconds to appear.
constexpr int kGiveUpPolls = 500;

struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Shows a real box through the handler and presses `press` once it is up; NoButton closes the
// box without pressing one.
int showAndPress(unsigned flags, QMessageBox::StandardButton press, SeenBox& seen,
                 const std::u16string& text = u"Text") {
    QtMessageBoxHandler handler;
    // The handler lives on this stack frame, so the previous one has to be back in place before
    // the function returns.
    MessageBoxHandler* previous = setMessageBoxHandler(&handler);
    int polls = 0;
    QTimer poll;
    // Runs inside the event loop of the modal box, while the messageBox call below is still
    // waiting.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Counts only polls that found no box; past the limit the timer stops and seen keeps
            // its defaults.
            if (++polls > kGiveUpPolls)
                poll.stop();
            return;
        }
        // Stops first, so that a later tick cannot act on the box a second time.
        poll.stop();
        // Copied before the box is closed, as the box may be gone once messageBox returns.
        seen = {box->text(), box->windowTitle(), box->standardButtons(), box->icon(),
                box->textFormat()};
        // reject() is what Escape leads to in a dialog. Otherwise the button must be one of the
        // box's own, since button() gives null for one it lacks.
        if (press == QMessageBox::NoButton)
            box->reject();
        else
            box->button(press)->click();
    });
    poll.start(kPollMs);
    int result = messageBox(nullptr, text, u"경고", flags);
    setMessageBoxHandler(previous);
    return result;
}

TEST(QtMessageBoxHandler, ShowsTheDeviceButtonSetsAndAnswersWithTheButtonPressed) {
    struct Row {
        const char* name;
        unsigned flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        int result;
    } rows[] = {
        {"ok", MB_OK, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {"ok/cancel: cancel", MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Cancel, IDCANCEL},
        {"yes/no: no", MB_YESNO, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, IDNO},
        {"yes/no/cancel: yes", MB_YESNOCANCEL,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, IDYES},
        {"yes/no/cancel: escape cancels", MB_YESNOCANCEL,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, IDCANCEL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SeenBox seen;
        // Fills seen as well, so the checks on it have to follow this call.
        EXPECT_EQ(showAndPress(row.flags, row.press, seen), row.result);
        EXPECT_EQ(seen.buttons, row.buttons);
        EXPECT_EQ(seen.caption, QString::fromUtf8("경고"));
    }
}

TEST(QtMessageBoxHandler, IconsAndTextAsGiven) {
    // The icon flags are given without a button set, which means a lone OK button, so Ok can be
    // pressed in each row.
    struct Row {
        unsigned flags;
        QMessageBox::Icon icon;
    } rows[] = {
        {MB_ICONWARNING, QMessageBox::Warning},
        {MB_ICONINFORMATION, QMessageBox::Information},
        {MB_ICONQUESTION, QMessageBox::Question},
        {MB_ICONERROR, QMessageBox::Critical},
        {MB_OK, QMessageBox::NoIcon},
    };
    for (const Row& row : rows) {
        SeenBox seen;
        showAndPress(row.flags, QMessageBox::Ok, seen, u"<b>메모</b>.txt");
        EXPECT_EQ(seen.icon, row.icon);
        EXPECT_EQ(seen.text, QString::fromUtf8("<b>메모</b>.txt"));
        // Plain text makes the box show the tags as typed; with Qt's automatic format "<b>" in a
        // file name would turn into bold type.
        EXPECT_EQ(seen.format, Qt::PlainText);
    }
}

} // namespace
