#pragma once

#include "calendar_state.h"
#include "prompter.h"

#include <string>
#include <string_view>

namespace hs {

// 0 valid, 1 pickup not earlier than drop-off, 2 not longer than the nap time, 3 only one time given.
int CheckDayVisitTimes(std::string_view start, std::string_view end, bool noNap, int napMinutes);
// The error text for a non-zero result of CheckDayVisitTimes.
std::string_view DayVisitTimesMessage(int result);

// What the one-day dialog holds when OK is pressed.
struct OneDayOkInput
{
    bool OvernightMode = true;
    std::string Reason;           // as typed (an empty reason becomes " ")
    std::string RememberedReason; // as it was when the dialog opened (" " when empty)
    std::string Start;
    std::string End;
    bool NoNap = false;
    bool TimesTouched = false;
    std::size_t DayCursor = 0;
};

// The OK checks of the one-day dialog: asks and refuses through the prompter, sets HourlyReportStale
// where a counted mark's timing changed. True when the dialog may close with OK; `input.Reason` is
// normalised.
bool OneDayOkChecks(CalendarState& state, OneDayOkInput& input, Prompter& prompter);

} // namespace hs
