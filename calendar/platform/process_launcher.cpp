/*
 * Starts a ProgramLaunch as a detached process. Its arguments are converted to QStrings, and it
 * runs with the program's own folder as working folder.
 */
#include "process_launcher.h"

#include "folders.h"

#include <QProcess>
#include <QStringList>

namespace hs {

bool QtProgramStarter::Start(const ProgramLaunch& launch)
{
    QStringList args;
    for (const auto& a : launch.Arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(FromPath(launch.Program), args, FromPath(launch.Program.parent_path()));
}

} // namespace hs
