#pragma once

#include <filesystem>

class QString;

namespace hs {

// Where the program keeps its files. Calendar.ini lives in the user's config folder and the default
// client folder in the user's data folder (XDG), so clients' calendars never live in the program's or a
// build folder. A Calendar.ini beside the program marks a portable installation: then both stay there.
struct ProgramFolders
{
    std::filesystem::path ProgramFolder;
    std::filesystem::path SettingsFile;        // Calendar.ini
    std::filesystem::path DefaultsFile;        // NewCalendar.ini, beside it: what new calendars start with
    std::filesystem::path DefaultClientFolder; // ClientFiles
    std::filesystem::path TutorialsFolder;
    std::filesystem::path WindowStateFile;     // the main window's size and position
    bool Portable = false;
    std::filesystem::path RecoveryFolder;      // copies of unsaved changes
};

std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

// `programFolder` is the folder of the executable.
ProgramFolders LocateFolders(const std::filesystem::path& programFolder);
// Creates the default client folder when it is missing (the dialogs start there).
void EnsureFolder(const std::filesystem::path& folder);

} // namespace hs
