#include "platform/SingleInstance.h"

#include "platform/QtText.h"
#include "resources/ResourceIds.h"
#include "resources/Strings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr int kHashDigits = 16;
// A first program that holds the lock may still be starting its server.
constexpr int kConnectAttempts = 30;
constexpr int kConnectWaitMs = 100;
constexpr int kWriteWaitMs = 1000;
constexpr qint64 kMaxRequestBytes = 64;

QString socketPath(const QString& base) {
    return base + QStringLiteral(".socket");
}

QString lockPath(const QString& base) {
    return base + QStringLiteral(".lock");
}

// A folder only this user can enter: a real directory (no link), owned by us, closed to others.
bool isPrivateFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// $XDG_RUNTIME_DIR when it is ours, else <temp>/quorvane-<uid>, made on first use; empty when
// neither is private (someone else made the second one).
QString runtimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && runtime[0] == '/' && isPrivateFolder(runtime))
        return QString::fromLocal8Bit(runtime);
    std::string own = QDir::tempPath().toLocal8Bit().toStdString() + "/quorvane-" +
                      std::to_string(unsigned(getuid()));
    mkdir(own.c_str(), S_IRWXU);
    return isPrivateFolder(own) ? QString::fromLocal8Bit(own) : QString();
}

} // namespace

QString SingleInstance::baseFor(const std::filesystem::path& configFolder) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(configFolder, ec);
    if (ec)
        folder = configFolder;
    QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(folder.string()),
                                               QCryptographicHash::Sha256)
                          .toHex()
                          .left(kHashDigits);
    QString folderName = runtimeFolder();
    if (folderName.isEmpty())
        return {};
    return folderName + QLatin1Char('/') + toQString(res::loadString(res::IDS_WINDOW_CLASS)) +
           QLatin1Char('-') + QString::fromLatin1(hash);
}

SingleInstance::SingleInstance(QString base, QObject* parent)
    : QObject(parent), base_(std::move(base)), lock_(lockPath(base_)) {
    lock_.setStaleLockTime(0); // only a lock whose program has died is stale, however old
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
}

SingleInstance::Start SingleInstance::start() {
    if (base_.isEmpty()) {
        std::fprintf(stderr, "quorvane: no private runtime folder; not checking for a running "
                             "Quorvane\n");
        return Start::First;
    }
    if (lock_.tryLock(0)) {
        listen();
        return Start::First;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        // Nobody can hold what cannot be locked: run, just without the check.
        std::fprintf(stderr, "quorvane: cannot lock %s; not checking for a running Quorvane\n",
                     qPrintable(lockPath(base_)));
        return Start::First;
    }
    askFirstToRaise();
    return Start::AlreadyRunning;
}

void SingleInstance::askFirstToRaise() {
    QLocalSocket socket;
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        socket.connectToServer(socketPath(base_));
        if (socket.waitForConnected(kConnectWaitMs)) {
            socket.write(kRaiseRequest);
            socket.waitForBytesWritten(kWriteWaitMs);
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(kConnectWaitMs);
    }
    std::fprintf(stderr, "quorvane: already running, but it does not answer\n");
}

// We hold the lock, so a socket file left there belongs to a program that died.
void SingleInstance::listen() {
    QLocalServer::removeServer(socketPath(base_));
    if (!server_.listen(socketPath(base_)))
        std::fprintf(stderr, "quorvane: cannot listen on %s: %s\n", qPrintable(socketPath(base_)),
                     qPrintable(server_.errorString()));
}

void SingleInstance::acceptRequests() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto read = [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequestBytes)
                    socket->abort();
                return;
            }
            if (socket->readLine(kMaxRequestBytes) == kRaiseRequest)
                emit raiseRequested();
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        if (socket->bytesAvailable() > 0)
            read();
    }
}

} // namespace platform
