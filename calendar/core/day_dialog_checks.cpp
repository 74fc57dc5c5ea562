/*
 * Validates the one-day dialog's times before it may close with OK. Day visits are checked on
 * their own, for start before end and against the nap time: CheckDayVisitTimes yields a code and
 * DayVisitTimesMessage turns it into text. Overnights are checked against the neighbouring days'
 * overnights in the state's day list. OneDayOkChecks chooses the path, talks to the user through
 * the Prompter, and marks the hourly report stale when a counted mark's timing may have changed.
 */
#include "day_dialog_checks.h"

namespace hs {

int CheckDayVisitTimes(std::string_view start, std::string_view end, bool noNap, int napMinutes)
{
    const bool noStart = IsNoTime(start);
    const bool noEnd = IsNoTime(end);
    // Neither time given is a valid empty visit.
    if (noStart && noEnd)
        return 0;
    if (noStart != noEnd)
        return 3;
    const int s = TimeTextToMinutes(start);
    const int e = TimeTextToMinutes(end);
    // Times are compared as minutes within one day, so a drop-off past midnight, such as 10:00PM
    // (1320) to 01:00AM (60), gives 1.
    if (s >= e)
        return 1;
    // The visit must be strictly longer than the nap. 09:00AM to 10:00AM is 60 minutes, so a
    // 60-minute nap gives 2; NoNap skips this test.
    if (!noNap && napMinutes >= e - s)
        return 2;
    return 0;
}

std::string_view DayVisitTimesMessage(int result)
{
    switch (result) {
    case 1:
        return "Error!  When entering day visit times, the \n\rPickup time must be earlier than the Dropoff "
               "Time.\n\rPlease try again.";
    case 2:
        return "Error!  The total day visit time must be greater\n\rthan the day visit nap time.  You can "
               "either "
               "make\n\rthe pickup time earlier, the dropoff time later,\n\rdecrease the day visit nap time "
               "found on the \n\rsettings form, or check the no nap check box if\n\rthe child will not be "
               "napping during this day visit.";
    case 3:
        return "Error!  If you enter a Pickup (Dropoff) time for a \n\rday visit, you must also enter a "
               "Dropoff "
               "(Pickup) time.\n\rPlease try again.";
    default:
        // Zero and unknown codes give an empty view.
        return {};
    }
}

namespace {

bool IsCheckedOvernight(const TDayEntry& e)
{
    // An unflagged day or a remark, meaning a reason with a leading '*', never constrains its
    // neighbours.
    return e.Overnight && !e.OvernightReason.empty() && !IsRemark(e.OvernightReason);
}

// Yesterday's drop-off against today's pickup.
bool PreviousDayAllows(const TDayEntry& yesterday, std::string_view todayStart, Prompter& prompter)
{
    if (!IsCheckedOvernight(yesterday))
        return true;
    const bool noEnd = IsNoTime(yesterday.OvernightEnd);
    const bool noStart = IsNoTime(todayStart);
    // With exactly one of the two times missing, nothing can be compared, so the user decides, and
    // only Yes lets the dialog continue.
    if (noEnd != noStart) {
        return prompter.Ask(PromptKind::Confirmation,
                            "Todays start time might overlap yesterdays\n\rend time.  Continue anyway?",
                            BtnYes | BtnNo) == BtnYes;
    }
    // With both times present, a yesterday ending 09:00AM (540) and a today starting 08:00AM (480)
    // is refused; equal times pass.
    if (!noEnd && TimeTextToMinutes(todayStart) < TimeTextToMinutes(yesterday.OvernightEnd)) {
        prompter.Show(PromptKind::Error,
                      "Yesterdays end time overlaps todays start time.\n\rThis error must be corrected.");
        return false;
    }
    return true;
}

// Today's drop-off against tomorrow's pickup.
bool NextDayAllows(const TDayEntry& tomorrow, std::string_view todayEnd, Prompter& prompter)
{
    if (!IsCheckedOvernight(tomorrow))
        return true;
    const bool noStart = IsNoTime(tomorrow.OvernightStart);
    const bool noEnd = IsNoTime(todayEnd);
    if (noStart != noEnd) {
        return prompter.Ask(PromptKind::Confirmation,
                            "Todays end time might overlap tomorrows\n\rstart time.  Continue anyway?",
                            BtnYes | BtnNo) == BtnYes;
    }
    if (!noStart && TimeTextToMinutes(tomorrow.OvernightStart) < TimeTextToMinutes(todayEnd)) {
        prompter.Show(PromptKind::Error,
                      "Todays end time overlaps tomorrows start time.\n\rThis error must be corrected.");
        return false;
    }
    return true;
}

} // namespace

bool OneDayOkChecks(CalendarState& state, OneDayOkInput& in, Prompter& prompter)
{
    // An empty reason is stored as a single blank, the same form the remembered reason uses.
    if (in.Reason.empty())
        in.Reason.assign(1, ' ');
    const bool remark = IsRemark(in.Reason);
    // Switching between a remark and a counted reason changes what the hourly report counts, even
    // when the times stay the same.
    if (IsRemark(in.RememberedReason) != remark)
        state.HourlyReportStale = true;

    if (in.OvernightMode || remark) {
        if (in.TimesTouched)
            state.HourlyReportStale = true;
        // Remarks skip every time check.
        if (remark)
            return true;
        const auto& list = state.DayEntryList;
        // A cursor past the list has no neighbours to compare.
        if (in.DayCursor >= list.size())
            return true;
        if (in.DayCursor > 0 && !PreviousDayAllows(list[in.DayCursor - 1], in.Start, prompter))
            return false;
        // The next day is checked on the calendar's first day as well: an overlap there is as wrong as
        // anywhere else.
        if (in.DayCursor + 1 < list.size() && !NextDayAllows(list[in.DayCursor + 1], in.End, prompter))
            return false;
        return true;
    }

    const int result = CheckDayVisitTimes(in.Start, in.End, in.NoNap, state.Prefs.NapMinutes);
    if (result != 0) {
        prompter.Show(PromptKind::Error, DayVisitTimesMessage(result));
        return false;
    }
    // On this path the report is marked stale only after the times pass.
    if (in.TimesTouched)
        state.HourlyReportStale = true;
    return true;
}

} // namespace hs
