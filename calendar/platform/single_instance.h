#pragma once

#include "core/prompter.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace hs {

// One running calendar per user: a lock file named after the design's mutex. The lock of a run that
// crashed is taken over, because its process no longer exists.
class SingleInstanceGuard final
{
public:
    enum class Result { Acquired, AlreadyRunning, CannotCreate };

    // `folder` empty: the user's runtime folder.
    explicit SingleInstanceGuard(const QString& folder = QString());
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    Result TryAcquire();
    QString FileName() const { return fileName_; }

private:
    QString fileName_;
    QLockFile lock_;
};

// The start-up check with its messages; false when the program must end.
bool AdmitSingleInstance(SingleInstanceGuard& guard, Prompter& prompter);

// The running calendar's end of a hand-over: a local socket beside the lock, open to this user only. A second
// start with a file sends the file's absolute path in UTF-8 and a line end; the running calendar answers "OK"
// once it has taken the path. Anything else it is sent is dropped.
class InstanceServer final : public QObject
{
    Q_OBJECT
public:
    // `folder` empty: the user's runtime folder, as for the lock.
    explicit InstanceServer(const QString& folder = QString(), QObject* parent = nullptr);
    // Listens; only the holder of the lock may, so a socket left by a crashed run is removed first.
    bool Listen();

signals:
    void FileHandedOver(const QString& path);

private:
    void Accept();
    QString name_;
    QLocalServer server_;
};

// The second start's end: true when the running calendar took the file within `timeoutMs`.
bool HandOverFile(const QString& path, const QString& folder = QString(), int timeoutMs = 3000);

} // namespace hs
