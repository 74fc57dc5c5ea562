#pragma once

#include <filesystem>

class QString;

namespace hs {

// Where the program keeps its files. The settings file and the default client folder live in the
// program folder; where that folder cannot be written, in the user's per-user config and data folders.
struct ProgramFolders
{
    std::filesystem::path ProgramFolder;
    std::filesystem::path SettingsFile;        // Calendar.ini
    std::filesystem::path DefaultClientFolder; // ClientFiles
    std::filesystem::path TutorialsFolder;
};

std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

// `programFolder` is the folder of the executable.
ProgramFolders LocateFolders(const std::filesystem::path& programFolder);
// Creates the default client folder when it is missing (the dialogs start there).
void EnsureFolder(const std::filesystem::path& folder);

} // namespace hs
