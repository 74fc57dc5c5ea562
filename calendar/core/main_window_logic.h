#pragma once

#include "calendar_state.h"
#include "prompter.h"

#include <string>
#include <string_view>
#include <vector>

namespace hs {

// Client names: letters, digits, blank, "_", "-" and "'".
bool IsValidClientName(std::string_view name);
// Leaving the Client Name box; false (after the error) when the focus must return to it.
bool CheckClientNameOnLeave(std::string_view name, Prompter& prompter);
// Entering the Start button: leading blanks go; an empty name is refused.
bool CheckClientNameOnStart(std::string& name, Prompter& prompter);

enum class StartResult
{
    Started,
    BadYear,
    BadMonth
};

// The Start button's checks and the building of a new calendar (year 1000..2999, a month name).
StartResult StartCalendar(CalendarState& state, std::string_view yearText, std::string_view monthText,
                          Prompter& prompter);

// Guard checks of menu commands; true when the command may go on.
bool HasCountedMarks(CalendarState& state);
bool GuardPrint(CalendarState& state, bool currentMonthOnly, Prompter& prompter);
bool GuardCsv(CalendarState& state, Prompter& prompter);
bool GuardHourlyReport(const CalendarState& state, Prompter& prompter);
bool GuardFind(CalendarState& state, Prompter& prompter);
bool GuardPreview(const CalendarState& state, Prompter& prompter);
bool GuardPreferences(const CalendarState& state, Prompter& prompter);
// Care and quality time reports take the both-years counts of the moment.
bool PrepareTimeReport(CalendarState& state);
// The counter radio buttons before a calendar exists.
bool GuardCounters(bool calendarExists, Prompter& prompter);

// Both-years list size of the Start year box: current year - 5 .. + 5.
std::vector<int> StartYearItems(int currentYear);

} // namespace hs
