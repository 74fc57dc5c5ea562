#pragma once

#include "core/prompter.h"
#include "reports/hourly_distribution.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

inline constexpr std::string_view kHourlyCanceledMessage = "Hourly Distribution Report canceled by user.";
inline constexpr std::string_view kHourlyCongratulationMessage =
    "Congratulations!  The hourly distribution\n\rreport has not found any warnings or errors.";
inline constexpr std::string_view kHourlyViewMessagesQuestion =
    "The Hourly Distribution Report has found errors and/or warnings.\n\rWould you like to view these "
    "messages now?";
inline constexpr std::string_view kHourlyAccuracyNote =
    "NOTE:  Actual times in hours and minutes will only be accurate when ALL warnings and errors have been "
    "eliminated.\n\r\n\rNOTE:  ANY warnings or errors will potentially cause Care Time and Quality Time "
    "Calculations to be in error";
inline constexpr std::string_view kNoCalendarForHourlyMessage =
    "Please create a calendar before showing a distribution report.";

// Closing the report window: the congratulation or the two questions (`showErrors` opens the list of
// messages when the user wants to see them), HourlyReportErrors, and after a run FileChanged where the
// report was stale, which it no longer is.
void CloseHourlyReport(CalendarState& state, Prompter& prompter, bool reportRun, const HourlyDistribution& d,
                       const std::function<void()>& showErrors);

// "The Hourly Distribution report has been saved as files:\n\r" + first + "\n\r" + second.
std::string HourlyImagesSavedMessage(std::string_view first, std::string_view second);

// The error log file: its default name, its text (one line per entry, CR LF) and its save messages.
std::filesystem::path ErrorLogFileName(const std::filesystem::path& clientFolder, std::string_view client);
std::string ErrorLogText(const std::vector<std::string>& lines);
// Saves the list atomically and says so; false (with the error message) when it could not be written.
bool SaveErrorLog(const std::filesystem::path& file, const std::vector<std::string>& lines,
                  Prompter& prompter);

// Printing the error list: where each line goes for a font of height h on pages `pageHeight` high.
struct LogLinePlace
{
    int Page = 0;
    int Y = 0;
    bool operator==(const LogLinePlace&) const = default;
};
std::vector<LogLinePlace> ErrorLogPlaces(std::size_t lines, int fontHeight, int pageHeight);
// Font height from 60 down until sixty digits fit into half the page width.
int ErrorLogFontHeight(int pageWidth, const std::function<int(std::string_view, int)>& measure);

} // namespace hs
