#pragma once

#include "core/app_context.h"
#include "core/calendar_state.h"
#include "core/file_chooser.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// One event of the iCalendar export. Times are floating local times: minutes after midnight of the start
// and end dates; an all-day event has no times and an exclusive end date.
struct IcsEvent
{
    std::string Uid;
    bool Overnight = true;
    bool AllDay = true;
    std::chrono::year_month_day Start{};
    std::chrono::year_month_day End{};
    int StartMinutes = 0;
    int EndMinutes = 0;
    std::string Summary; // UTF-8
};

// A stay is a run of counted overnights joined where the earlier day has no drop-off and the later day
// no pickup; with the first pickup and the last drop-off it is timed (the drop-off on the day after the
// last night), otherwise all-day up to the day after the last night. A counted day visit with both times is
// timed on its day, otherwise all-day. Remarks are left out.
std::vector<IcsEvent> CalendarEvents(const CalendarState& state);

// The whole VCALENDAR: UTF-8, CR LF, lines folded at 75 octets. `stamp` is DTSTAMP (UTC).
std::string CalendarIcs(const CalendarState& state, std::chrono::sys_seconds stamp);

// TEXT value escaping: backslash, semicolon, comma and line breaks.
std::string IcsEscapeText(std::string_view utf8);
// One content line, CR LF terminated, folded so no line exceeds 75 octets and no UTF-8 sequence is split.
std::string IcsFoldLine(std::string_view line);

inline constexpr std::string_view kIcsNoCalendar =
    "Error!  You must create a calendar to export it to iCalendar format!";
inline constexpr std::string_view kIcsNothingMarked =
    "No Overnight Stays or Day Visits are marked on your calendar.\n\rThere is nothing to export.";
inline constexpr std::string_view kIcsSaveTitle = "Export the Calendar to an iCalendar (.ics) File";
inline constexpr std::string_view kIcsFilter = "iCalendar Files (*.ics)|*.ics";

enum class IcsSaveResult
{
    Written,
    NothingToExport,
    Cancelled,
    WriteFailed
};

// "Export to iCalendar (.ics)...": checks, save dialog, folder, atomic write; messages through the prompter.
IcsSaveResult ExportCalendarIcs(AppContext& ctx, FileChooser& chooser, std::chrono::sys_seconds stamp);

} // namespace hs
