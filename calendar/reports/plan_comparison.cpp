/*
 * Compares two calendars counted by the same methods: ComparePlans computes both plans'
 * parenting-method figures, takes the per-period difference (proposal minus current) through
 * DifferenceOf, and lists each day whose counted marks differ. The other functions build the texts
 * the comparison shows: day marks, ISO dates, the assumed-times note, whose time is counted and
 * signed amounts. CoverSameMonths is the check callers make before ComparePlans.
 */
#include "reports/plan_comparison.h"

#include "reports/hourly_geometry.h"

#include <cstdlib>

namespace hs {

// Equal day counts and second-year starts are not enough: the first day's month and day, and
// MonthYear[1], must also match.
bool CoverSameMonths(const CalendarState& a, const CalendarState& b)
{
    if (!a.HasCalendar() || !b.HasCalendar() || a.DayEntryList.size() != b.DayEntryList.size() ||
        a.SecondYearStart != b.SecondYearStart)
        return false;
    const TDayEntry& x = a.DayEntryList.front();
    const TDayEntry& y = b.DayEntryList.front();
    return a.MonthYear[1] == b.MonthYear[1] && SameText(x.Month, y.Month) && x.Day == y.Day;
}

MethodDifference DifferenceOf(const MethodFigures& a, const MethodFigures& b)
{
    return {b.Days - a.Days,
            b.Overnights - a.Overnights,
            b.Arizona - a.Arizona,
            b.Tennessee - a.Tennessee,
            b.Virginia - a.Virginia,
            b.Overnights - a.Overnights,
            b.HoursShareTenths - a.HoursShareTenths};
}

std::string DayMarksText(const DayMarks& m)
{
    if (m.Overnight && m.DayVisit)
        return "Overnight and day visit";
    if (m.Overnight)
        return "Overnight";
    if (m.DayVisit)
        return "Day visit";
    return "Nothing";
}

std::string IsoDateText(const DayDifference& d)
{
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(d.Year) + "-" + two(d.Month) + "-" + two(d.Day);
}

namespace {

DayMarks MarksOf(const TDayEntry& e)
{
    // A mark counts only when its reason passes IsCountedReason, so an overnight with an uncounted
    // reason reads as no overnight.
    return {e.Overnight && IsCountedReason(e.OvernightReason),
            e.DayVisit && IsCountedReason(e.DayVisitReason)};
}

} // namespace

PlanComparison ComparePlans(const CalendarState& a, const CalendarState& b, bool shortBlocks)
{
    PlanComparison c;
    c.A = ComputeParentingMethods(a, shortBlocks);
    c.B = ComputeParentingMethods(b, shortBlocks);
    // One difference for each of the three periods, taken in the order of the Difference array.
    for (std::size_t p = 0; p < c.Difference.size(); ++p)
        c.Difference[p] = DifferenceOf(c.A.Periods[p], c.B.Periods[p]);
    // Under CoverSameMonths both lists are the same length; the minimum only keeps the index
    // inside both.
    const std::size_t days = std::min(a.DayEntryList.size(), b.DayEntryList.size());
    for (std::size_t i = 0; i < days; ++i) {
        const DayMarks x = MarksOf(a.DayEntryList[i]);
        const DayMarks y = MarksOf(b.DayEntryList[i]);
        if (x == y)
            continue;
        // The date comes from calendar a, with day i starting i × kDayMinutes minutes from its
        // start; under CoverSameMonths it is the same date in b.
        const CalendarMoment m = MomentOf(a, static_cast<long long>(i) * kDayMinutes);
        c.Days.push_back({i, m.Year, m.Month, m.Day, x, y});
    }
    return c;
}

bool SameAssumedTimes(const Preferences& a, const Preferences& b)
{
    // Compares the lengths converted to minutes, not their texts.
    return DurationToMinutes(a.OVERNITEHOURS) == DurationToMinutes(b.OVERNITEHOURS) &&
           DurationToMinutes(a.DAYVISITHOURS) == DurationToMinutes(b.DAYVISITHOURS);
}

std::string CompareAssumedNote(const Preferences& a, const Preferences& b, const std::string& currentName,
                               const std::string& proposalName)
{
    const auto lengths = [](const Preferences& p) {
        return "Overnight Total Hours " + p.OVERNITEHOURS + ", Day Visit Total Hours " + p.DAYVISITHOURS;
    };
    return "* Assumed times: each plan is counted with its own file's lengths. A stay without its pickup or "
           "drop-off time, or over the calendar's last night, is taken as the Overnight Total Hours (half "
           "before, half after midnight); a day visit without both times as the Day Visit Total Hours "
           "centred on noon. " +
           currentName + ": " + lengths(a) + ". " + proposalName + ": " + lengths(b) + ".";
}

std::string WhoseTimeText(const Preferences& a, const Preferences& b)
{
    const std::string current = NonCustodialTitle(a);
    const std::string proposal = NonCustodialTitle(b);
    // SameText decides whether one name serves both plans.
    if (SameText(current, proposal))
        return "Time with " + current;
    return "Time with " + current + " (current plan) and " + proposal + " (proposal)";
}

std::string SignedAmountText(long long hundredths)
{
    // Only a positive amount gets a "+" added here; anything else is AmountText unchanged.
    return (hundredths > 0 ? "+" : "") + AmountText(hundredths);
}

std::string SignedPointsText(int tenths)
{
    // Works on the magnitude and adds the sign separately: -5 gives "-0.5", 34 gives "+3.4", 0
    // gives "0.0".
    const int magnitude = std::abs(tenths);
    return std::string(tenths > 0   ? "+"
                       : tenths < 0 ? "-"
                                    : "") +
           std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

} // namespace hs
