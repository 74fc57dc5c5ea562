#include "folders.h"

#include <system_error>

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace hs {

std::filesystem::path ToPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

QString FromPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

ProgramFolders LocateFolders(const std::filesystem::path& programFolder)
{
    ProgramFolders f;
    f.ProgramFolder = programFolder;
    f.TutorialsFolder = programFolder / "Tutorials";
    const QFileInfo info(FromPath(programFolder));
    if (info.isDir() && info.isWritable()) {
        f.SettingsFile = programFolder / "Calendar.ini";
        f.DefaultClientFolder = programFolder / "ClientFiles";
    } else {
        f.SettingsFile =
            ToPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)) / "Calendar.ini";
        f.DefaultClientFolder =
            ToPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) / "ClientFiles";
    }
    return f;
}

void EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
}

} // namespace hs
