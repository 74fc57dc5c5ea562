/*
 * Builds the reason text for monthly patterns and marks days on the Nth or last occurrence of a
 * run's starting weekday in each month. Per-weekday counters restart at each month's end, and days
 * before the range start are still counted, so occurrence numbers follow the month. For "Last",
 * candidates are remembered through the month, and MarkWholeStay follows each stay day by day once
 * the month ends.
 */
#include "monthly_patterns.h"

#include <optional>

namespace hs {

std::string_view OrdinalWord(int ordinal)
{
    switch (ordinal) {
    case 1: return "First";
    case 2: return "Second";
    case 3: return "Third";
    case 4: return "Fourth";
    case 5: return "Fifth";
    // Any ordinal outside 1..5 reads "Last".
    default: return "Last";
    }
}

std::string MonthlyReason(int ordinal, const std::array<bool, 7>& weekdays, int weekBegin)
{
    bool all = true;
    for (bool b : weekdays)
        all = all && b;
    std::string reason;
    if (all) {
        reason = "A full week beginning on ";
        reason += OrdinalWord(ordinal);
        reason += ' ';
        reason += kWeekdayItems[static_cast<std::size_t>(weekBegin % 7)];
        reason += ' ';
    } else {
        reason = OrdinalWord(ordinal);
        AppendWeekdayList(reason, weekdays);
    }
    reason += " of each month";
    return reason;
}

namespace {

// Marks a stay from `position` on, continuing day by day while it goes on and the calendar has days.
void MarkWholeStay(const MarkSettings& settings, DayList& days, std::size_t position, MarkWalk& walk,
                   Prompter& prompter)
{
    // InRun is reset so the first day is treated as a stay start and gets the start time.
    walk.InRun = false;
    MarkPatternDay(settings, days, position, walk, prompter);
    // The stay may run past the range's end date and stops only at the calendar's end or on Stop.
    while (walk.InRun && !walk.Stopped && position + 1 < days.size())
        MarkPatternDay(settings, days, ++position, walk, prompter);
    walk.InRun = false;
}

} // namespace

void WalkMonthly(int ordinal, const DateRange& range, const MarkSettings& settings, CalendarState& state,
                 MarkWalk& walk, Prompter& prompter)
{
    const std::array<bool, 7> runStarts = RunStarts(settings.WeekDay, settings.fullWeek, settings.WeekBegin);
    DayList& list = state.DayEntryList;
    std::array<int, 7> counters{};
    // For each weekday, this holds the position of its latest occurrence after day 7 of the
    // current month.
    std::array<std::optional<std::size_t>, 7> remembered{};
    for (RangeWalk days(state, range); !days.AtEnd() && !walk.Stopped; days.Next()) {
        const std::size_t pos = days.Position();
        const int weekday = WeekdayIndex(list[pos]);
        if (weekday < 0)
            continue;
        const auto wd = static_cast<std::size_t>(weekday);
        if (days.BeforeStart()) {
            // Days before the range are counted too, so a range starting mid-month keeps true
            // occurrence numbers.
            ++counters[wd];
        } else {
            // A range ending mid-month breaks here, before that month's end, so no Last stay is
            // begun in it.
            if (!days.InsideEnd())
                break;
            if (ordinal != kLastOrdinal) {
                // A day that continues a stay is marked as part of it and is not counted.
                if (walk.InRun) {
                    MarkPatternDay(settings, list, pos, walk, prompter);
                } else {
                    ++counters[wd];
                    // Example: ordinal 2 with Friday as a run start marks each month's second
                    // Friday.
                    if (runStarts[wd] && counters[wd] == ordinal)
                        MarkPatternDay(settings, list, pos, walk, prompter);
                }
            } else if (list[pos].Day > 7) {
                remembered[wd] = pos;
            }
        }
        if (!days.LastOfMonth())
            continue;
        // The counters restart for the next month.
        counters = {};
        if (ordinal != kLastOrdinal || days.BeforeStart())
            continue;
        // The month is finished: its last occurrences begin their stays, which may reach past the range.
        for (std::size_t d = 0; d < 7 && !walk.Stopped; ++d) {
            if (runStarts[d] && remembered[d])
                MarkWholeStay(settings, list, *remembered[d], walk, prompter);
        }
        // The remembered days are cleared so none carries into the next month.
        remembered = {};
    }
}

} // namespace hs
