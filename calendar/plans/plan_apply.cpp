/*
 * Replaces every overnight and day visit in the calendar's day list with a compiled plan's marks.
 * The day list is taken as consecutive days from its first entry, so a mark lands at the index
 * given by its date minus the first date. ApplyPlan compiles over that span and hands the marks to
 * ApplyCompiledMarks. That function takes the undo snapshot before clearing, writes the marks,
 * adds their reasons to the reason lists and recounts the totals. ApplyQuestion words the
 * confirmation from MarksToGo and the compiled counts.
 */
#include "plans/plan_apply.h"

#include "core/edit_day.h"

#include <set>

namespace hs::plans {

using std::chrono::days;

namespace {

// The date of the day list's first entry.
std::optional<Date> FirstDate(const CalendarState& state)
{
    if (state.DayEntryList.empty())
        return std::nullopt;
    const TDayEntry& e = state.DayEntryList.front();
    // Gives nothing when the first entry's month name yields no month number. The number is
    // zero-based, hence month + 1.
    const int month = MonthNumber0(e.Month);
    if (month < 0)
        return std::nullopt;
    return MakeDate(state.YearOf(0), month + 1, e.Day);
}

void ClearOvernight(TDayEntry& e)
{
    e.Overnight = false;
    // The cleared form is a one-space reason with kNoTime for both times.
    e.OvernightReason = " ";
    e.OvernightStart = std::string(kNoTime);
    e.OvernightEnd = std::string(kNoTime);
}

void ClearDayVisit(TDayEntry& e)
{
    e.DayVisit = false;
    e.DayVisitReason = " ";
    e.DayVisitStart = std::string(kNoTime);
    e.DayVisitEnd = std::string(kNoTime);
}

} // namespace

bool CalendarSpan(const CalendarState& state, Date& first, Date& last)
{
    const auto start = FirstDate(state);
    if (!start)
        return false;
    // For example, 731 entries from 2003-03-01 end on 2005-02-28.
    first = *start;
    // The day list holds consecutive days.
    last = first + days{static_cast<long long>(state.DayEntryList.size()) - 1};
    return true;
}

MarkCounts MarksToGo(const CalendarState& state)
{
    MarkCounts c;
    for (const TDayEntry& e : state.DayEntryList) {
        c.overnights += e.Overnight ? 1 : 0;
        c.dayVisits += e.DayVisit ? 1 : 0;
    }
    return c;
}

std::string ApplyQuestion(const MarkCounts& going, const CompiledMarks& coming)
{
    auto plural = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
    return "Applying the plan removes every overnight and day visit of the calendar (" +
           plural(going.overnights, "overnight", "overnights") + " and " +
           plural(going.dayVisits, "day visit", "day visits") + ") and marks " +
           plural(coming.overnights, "overnight", "overnights") + " and " +
           plural(coming.dayVisits, "day visit", "day visits") + " in their place.\n\rUndo brings the old marks back.\n\r\n\rApply the plan?";
}

ApplyResult ApplyCompiledMarks(CalendarState& state, const CompiledMarks& marks)
{
    ApplyResult result;
    Date first{}, last{};
    if (!CalendarSpan(state, first, last))
        return result;
    // The snapshot is taken before any mark is cleared, so it holds the old day list, both for
    // undo and for the comparison below.
    state.TakeUndoSnapshot();
    result.removed = MarksToGo(state);
    for (TDayEntry& e : state.DayEntryList) {
        ClearOvernight(e);
        ClearDayVisit(e);
    }
    // The sets let each reason used join its list once, however many marks share it.
    std::set<std::string> overnightReasons, visitReasons;
    for (const CompiledMark& m : marks.marks) {
        // Marks outside the calendar are skipped, which keeps the index below in range.
        if (m.date < first || m.date > last)
            continue;
        TDayEntry& e = state.DayEntryList[static_cast<std::size_t>((m.date - first).count())];
        if (m.overnight) {
            e.Overnight = true;
            e.OvernightReason = m.reason;
            e.OvernightStart = m.start;
            e.OvernightEnd = m.end;
            ++result.added.overnights;
            overnightReasons.insert(m.reason);
        } else {
            e.DayVisit = true;
            e.DayVisitReason = m.reason;
            e.DayVisitStart = m.start;
            e.DayVisitEnd = m.end;
            ++result.added.dayVisits;
            visitReasons.insert(m.reason);
        }
    }
    for (const std::string& r : overnightReasons)
        AddReasonToList(state, r, true);
    for (const std::string& r : visitReasons)
        AddReasonToList(state, r, false);
    state.RecountTotals();
    // Applying the same marks a second time leaves the day list as it was, so that apply reports
    // no change and leaves ChangeCount alone.
    result.changed = state.DayEntryList != state.UndoSnapshot;
    if (result.changed) {
        state.ChangeCount += 1;
        state.FileChanged = true;
        state.HourlyReportStale = true;
    }
    return result;
}

ApplyResult ApplyPlan(CalendarState& state, const Plan& plan)
{
    Date first{}, last{};
    if (!CalendarSpan(state, first, last))
        return {};
    return ApplyCompiledMarks(state, CompilePlan(plan, first, last));
}

} // namespace hs::plans
