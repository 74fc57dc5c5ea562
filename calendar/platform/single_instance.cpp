#include "single_instance.h"

#include "core/lifecycle.h"

#include <QDir>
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
        return prompter.Ask(PromptKind::Confirmation, kCannotCreateMutexMessage, BtnYes | BtnNo) == BtnYes;
    }
    return false;
}

} // namespace hs
