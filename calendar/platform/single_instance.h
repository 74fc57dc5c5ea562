#pragma once

#include "core/prompter.h"

#include <QLockFile>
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

} // namespace hs
