#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <filesystem>

namespace platform {

// Only one program runs per user and settings folder. The first start holds a lock file and
// listens on a local socket beside it (both named by `base`); a later start finds the lock
// held, asks the first program over the socket to come to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Start { First, AlreadyRunning };

    // <runtime folder>/QUORVANE-<hash of the settings folder>: the user's runtime folder (its
    // own, mode 0700) keeps other users out; the settings folder in the name lets programs with
    // different settings (tests with their own --config-dir) run side by side. Empty when the
    // user has no private runtime folder; start() then lets every program run.
    static QString baseFor(const std::filesystem::path& configFolder);

    explicit SingleInstance(QString base, QObject* parent = nullptr);

    // First: this program now holds the name and passes on every later start as
    // raiseRequested. AlreadyRunning: another program holds it and was asked to come forward.
    Start start();

signals:
    void raiseRequested();

private:
    void askFirstToRaise();
    void listen();
    void acceptRequests();

    QString base_;
    QLockFile lock_;
    QLocalServer server_;
};

} // namespace platform
