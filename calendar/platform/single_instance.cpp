/*
 * Keeps one calendar running per user and lets a second start pass its file to the first.
 * SingleInstanceGuard holds a QLockFile in the runtime folder, and AdmitSingleInstance turns the
 * lock's result into the start-up decision and its messages. The running instance listens on a
 * local socket through InstanceServer. From the second start, HandOverFile sends one absolute path
 * line and waits for "OK".
 */
#include "single_instance.h"

#include "core/lifecycle.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace hs {

namespace {

QString LockFolder(const QString& folder)
{
    if (!folder.isEmpty())
        return folder;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return runtime;
}

QString SocketName(const QString& folder)
{
    return QDir(LockFolder(folder)).filePath(QStringLiteral("TestforHearthstead.socket"));
}

// A path is short; a peer that sends more is not a second start of ours.
constexpr qint64 kMaxMessage = 64 * 1024;

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& folder)
    : fileName_(QDir(LockFolder(folder)).filePath(QStringLiteral("TestforHearthstead"))), lock_(fileName_)
{
    // Only a dead owner makes a lock stale: a long-running instance must keep blocking a second start.
    lock_.setStaleLockTime(0);
}

SingleInstanceGuard::Result SingleInstanceGuard::TryAcquire()
{
    if (lock_.isLocked())
        return Result::Acquired;
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    // tryLock(0) does not wait. A lock held by a live process fails at once with LockFailedError,
    // which means another calendar is running; any other error means the lock file cannot be made.
    if (lock_.tryLock(0))
        return Result::Acquired;
    return lock_.error() == QLockFile::LockFailedError ? Result::AlreadyRunning : Result::CannotCreate;
}

bool AdmitSingleInstance(SingleInstanceGuard& guard, Prompter& prompter)
{
    switch (guard.TryAcquire()) {
    case SingleInstanceGuard::Result::Acquired:
        return true;
    case SingleInstanceGuard::Result::AlreadyRunning:
        prompter.Show(PromptKind::Error, kAlreadyRunningMessage);
        return false;
    case SingleInstanceGuard::Result::CannotCreate:
        // When the lock cannot be made, the user decides whether to run without it, and only Yes
        // continues.
        return prompter.Ask(PromptKind::Confirmation, kCannotCreateMutexMessage, BtnYes | BtnNo) == BtnYes;
    }
    return false;
}

InstanceServer::InstanceServer(const QString& folder, QObject* parent)
    : QObject(parent), name_(SocketName(folder))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

bool InstanceServer::Listen()
{
    QLocalServer::removeServer(name_);
    return server_.listen(name_);
}

void InstanceServer::Accept()
{
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        const auto take = [this, peer] {
            // A peer may send its line in pieces, so reading waits for a whole line; a peer that
            // has sent more than 64 KiB without a line end is cut off.
            if (!peer->canReadLine()) {
                if (peer->bytesAvailable() > kMaxMessage)
                    peer->abort();
                return;
            }
            const QByteArray line = peer->readLine(kMaxMessage);
            // chopped(1) drops the line end. A line cut short at kMaxMessage lacks that end and is
            // refused below, as are relative paths and embedded NULs.
            const QString path = QString::fromUtf8(line).chopped(1);
            if (!line.endsWith('\n') || path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0))) {
                peer->abort();
                return;
            }
            peer->write("OK\n");
            peer->disconnectFromServer();
            emit FileHandedOver(path);
        };
        connect(peer, &QLocalSocket::readyRead, this, take);
        if (peer->bytesAvailable() > 0)
            take();
    }
}

bool HandOverFile(const QString& path, const QString& folder, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(SocketName(folder));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The path is made absolute against this process's working folder, because the running
    // calendar has a working folder of its own.
    socket.write(QDir::cleanPath(QDir::current().absoluteFilePath(path)).toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == "OK\n";
}

} // namespace hs
