/*
 * Works out where the program keeps its settings, defaults, client files, window state and
 * recovery copies. LocateFolders picks the portable layout when Calendar.ini sits beside the
 * executable. Otherwise it uses the per-user generic config, data and XDG state locations, each
 * under a fixed folder name. ToPath and FromPath convert between QString and std::filesystem::path
 * through std::string.
 */
#include "folders.h"

#include <system_error>

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace hs {

namespace {

constexpr const char* kFolderName = "Hearthstead";
constexpr const char* kWindowStateName = "MainWindow.ini";

// $XDG_STATE_HOME, or ~/.local/state when it is unset or not an absolute path (Qt 6.4 has no name for it).
std::filesystem::path StateHome()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An empty value counts as unset, and a relative one is ignored.
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return ToPath(state);
    return ToPath(QDir::homePath()) / ".local" / "state";
}

} // namespace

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
    std::error_code ec;
    // An error from the check, such as an unreadable folder, lands in ec and counts as not
    // portable.
    if (std::filesystem::is_regular_file(programFolder / "Calendar.ini", ec)) {
        f.Portable = true;
        f.SettingsFile = programFolder / "Calendar.ini";
        f.DefaultsFile = programFolder / "NewCalendar.ini";
        f.DefaultClientFolder = programFolder / "ClientFiles";
        f.WindowStateFile = programFolder / kWindowStateName;
        f.RecoveryFolder = programFolder / "recovery";
        return f;
    }
    // The generic locations with our own folder name, whatever the application name of the process.
    const std::filesystem::path config =
        ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) / kFolderName;
    const std::filesystem::path data =
        ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) / kFolderName;
    f.SettingsFile = config / "Calendar.ini";
    f.DefaultsFile = config / "NewCalendar.ini";
    f.WindowStateFile = config / kWindowStateName;
    f.DefaultClientFolder = data / "ClientFiles";
    f.RecoveryFolder = StateHome() / kFolderName / "recovery";
    return f;
}

void EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    // Failure is ignored, and an existing folder is no error; a caller learns of a problem only
    // when it uses the folder.
    std::filesystem::create_directories(folder, ec);
}

} // namespace hs
