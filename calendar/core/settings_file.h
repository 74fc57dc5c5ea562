#pragma once

#include "calendar_state.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// The five recent-file entries of the File menu. An empty path is a hidden, disabled entry; entries fill
// from the top. At most one is ticked: the file currently open.
struct RecentFiles
{
    static constexpr std::size_t kCount = 5;
    std::array<std::string, kCount> Paths;
    int Checked = -1; // index of the ticked entry, -1 for none

    // UpdateRecentFiles: after every successful write and open.
    void Update(const std::string& path);
    // The non-empty entries in menu order.
    std::vector<std::string> Entries() const;
    std::size_t Count() const;
};

// What Calendar.ini holds.
struct ProgramSettings
{
    std::optional<std::string> ClientDir; // only when the file names one
    bool Wizard = true;
    RecentFiles Recent;
};

// Reads the text of Calendar.ini (CR LF or LF line ends).
ProgramSettings ParseSettings(std::string_view text);
// The text written at close: CLIENTDIR, WIZARD and the enabled recent entries, CR LF line ends.
std::string SettingsText(const std::string& clientDir, bool wizard, const RecentFiles& recent);

// nullopt when the file does not exist or cannot be read.
std::optional<ProgramSettings> ReadSettingsFile(const std::filesystem::path& file);
// Replaces the file with WriteFileAtomically. False on any error (a read-only file included), with the old
// file untouched.
bool WriteSettingsFile(const std::filesystem::path& file, const std::string& text);

// NewCalendar.ini: KEY=value lines (CR LF) of the titles and default times new calendars start with. A
// text without both titles gives nothing.
std::string DefaultsText(const NewCalendarDefaults& defaults);
std::optional<NewCalendarDefaults> ParseDefaults(std::string_view text);
std::optional<NewCalendarDefaults> ReadDefaultsFile(const std::filesystem::path& file);

// A folder as text with one trailing separator, as CLIENTDIR holds it.
std::string FolderText(const std::filesystem::path& folder);

} // namespace hs
