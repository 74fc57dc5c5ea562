/*
 * Builds the reason text for Odd, Even and All patterns and walks the range. Each weekday's
 * occurrences are numbered from where the walk begins, and a stay starts on a run-start weekday
 * whose count the word admits. Days that continue a stay are marked without being counted.
 */
#include "odd_even_all.h"

namespace hs {

std::string OddEvenAllReason(std::string_view word, const std::array<bool, 7>& weekdays, int weekBegin)
{
    // Example: "Odd" followed by the weekday list, or "Odd full weeks beginning on ..." in
    // full-week mode.
    std::string reason(word);
    bool all = true;
    for (bool b : weekdays)
        all = all && b;
    if (all) {
        reason += " full weeks beginning on ";
        reason += kWeekdayItems[static_cast<std::size_t>(weekBegin % 7)];
        reason += ' ';
        return reason;
    }
    AppendWeekdayList(reason, weekdays);
    return reason;
}

bool WordAdmits(std::string_view word, int occurrence)
{
    if (word == "Odd")
        return occurrence % 2 == 1;
    if (word == "Even")
        return occurrence % 2 == 0;
    // Any other word, "All" among them, admits every occurrence.
    return true;
}

void WalkOddEvenAll(std::string_view word, const DateRange& range, const MarkSettings& settings,
                    CalendarState& state, MarkWalk& walk, Prompter& prompter)
{
    const std::array<bool, 7> runStarts = RunStarts(settings.WeekDay, settings.fullWeek, settings.WeekBegin);
    std::array<int, 7> counters{};
    for (RangeWalk days(state, range); !days.AtEnd() && !walk.Stopped; days.Next()) {
        const int weekday = WeekdayIndex(state.DayEntryList[days.Position()]);
        if (weekday < 0)
            continue;
        const auto wd = static_cast<std::size_t>(weekday);
        if (days.BeforeStart()) {
            // Occurrences before the range start are counted, so parity comes from where the walk
            // begins, not from the range start.
            ++counters[wd];
            continue;
        }
        if (!days.InsideEnd())
            break;
        if (walk.InRun) {
            MarkPatternDay(settings, state.DayEntryList, days.Position(), walk, prompter);
            continue;
        }
        ++counters[wd];
        // Example: with "Odd" and Friday, the 1st, 3rd and 5th counted Fridays start stays.
        if (runStarts[wd] && WordAdmits(word, counters[wd]))
            MarkPatternDay(settings, state.DayEntryList, days.Position(), walk, prompter);
    }
}

} // namespace hs
