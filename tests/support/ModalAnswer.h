#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs a command that shows a modal dialog of type Dialog and, as soon as the dialog is up,
// hands it to `answer`, which works it as a user would and closes it.
template <class Dialog>
void answerModal(const std::function<void(Dialog&)>& answer, const std::function<void()>& command) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch.stop();
        answer(*dialog);
    });
    watch.start(0);
    command();
}
