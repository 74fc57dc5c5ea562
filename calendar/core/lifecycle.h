#pragma once

#include "calendar_state.h"
#include "prompter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

inline constexpr std::string_view kAlreadyRunningMessage =
    "The Hearthstead is already running!\n\rPlease check your task bar.";
inline constexpr std::string_view kCannotCreateMutexMessage =
    "Cannot create communication mutex.  Please make sure another\n\rinstance of the Calendar is not already "
    "running.  Continue?";
inline constexpr std::string_view kRestrictCharsMessage =
    "Error!  Please restrict your filename characters to\n\rupper and lower case letters, numbers, spaces, "
    "underscores,\n\rdashes, and apostrophes.";
inline constexpr std::string_view kNotSavedSuffix = "\n\rYour file has NOT been saved.  Please try again.";

// A path for a message: the file system's UTF-8 names as Windows-1252 text ("?" where it has no letter).
std::string PathText(const std::filesystem::path& path);

// Letters A-Z and a-z, digits, blank, "_", "-" and "'".
bool IsClientNameChar(char c);
// True when every character is allowed (an empty name passes; emptiness is checked where required).
bool HasOnlyClientNameChars(std::string_view name);

// Checks a start year text; shows the design's error and returns nullopt when it is refused.
std::optional<int> CheckYearText(std::string_view text, Prompter& prompter);
// Index 0..11 of a start month text, or nullopt after "Please select a valid start month.".
std::optional<int> CheckStartMonth(std::string_view text, Prompter& prompter);

// Some day carries both a counted overnight and a counted day visit.
bool HasDayWithBothMarks(const CalendarState& state);

// The startup wizard option toggled from the menu or the wizard: returns the new state after showing
// its message. `caption` receives the menu entry's new caption.
bool ToggleWizardOption(bool on, Prompter& prompter, std::string* caption = nullptr);

// A program to start without waiting: its file and its separate arguments (never a shell command line).
struct ProgramLaunch
{
    std::filesystem::path Program;
    std::vector<std::string> Arguments;
};

// The program file `baseName` in `folder`, with or without ".exe" and with a lower- or upper-case first
// letter; nullopt when none of them exists.
std::optional<std::filesystem::path> FindProgram(const std::filesystem::path& folder, std::string_view baseName);

// quillbook for the open calendar: year text, month text, client name, client folder.
std::optional<ProgramLaunch> QuillbookForCalendar(const std::filesystem::path& programFolder,
                                                  std::string_view yearText, std::string_view monthText,
                                                  std::string_view clientName,
                                                  const std::filesystem::path& clientFolder);
std::optional<ProgramLaunch> QuillbookStandAlone(const std::filesystem::path& programFolder);

} // namespace hs

namespace hs {

// Starts a program without waiting for it (QProcess in the real program, recorded in tests).
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    virtual bool Start(const ProgramLaunch& launch) = 0;
};

class RecordingProgramStarter final : public ProgramStarter
{
public:
    std::vector<ProgramLaunch> started;
    bool Start(const ProgramLaunch& launch) override
    {
        started.push_back(launch);
        return true;
    }
};

} // namespace hs
