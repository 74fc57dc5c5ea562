/*
 * Counts a day list's overnights and day visits that have counted reasons, for the first year, the
 * second year and both years, and turns the counts into display text. CountTotals splits the list
 * at the second year's start and has Count fill the raw numbers for each half. It sums the two
 * halves into the both-years set, then MakeTexts writes each set's count and percent strings.
 * Custodial figures are the days left over in each set.
 */
#include "totals.h"

namespace hs {

std::string PercentText(int count, int days)
{
    // A zero or negative day count gives "00.0%" instead of dividing by zero.
    if (days <= 0)
        return "00.0%";
    // The product is taken in long long so count * 10000 cannot overflow int. For example, 100 of
    // 365 gives q = 2739: whole 27, hundredths 39, tenth 3, and since 9 ≥ 5 the tenth rounds up to
    // 4, giving "27.4%".
    const long long q = static_cast<long long>(count) * 10000 / days;
    long long whole = q / 100;
    const long long hundredths = q % 100;
    long long tenth = hundredths / 10;
    if (hundredths % 10 >= 5) {
        tenth += 1;
        // A tenth that rounds up to 10 carries into the whole part. For example, q = 2996 gives 29
        // and tenth 9, which rounds to 10, so the result is "30.0%".
        if (tenth == 10) {
            tenth = 0;
            whole += 1;
        }
    }
    std::string text = std::to_string(whole);
    // The whole part is padded to two digits, so 5 becomes "05.0%". Values of 100 or more are left
    // as they are, such as "100.0%".
    if (text.size() < 2)
        text.insert(0, 2 - text.size(), '0');
    text += '.';
    text += static_cast<char>('0' + tenth);
    text += '%';
    return text;
}

namespace {

// Count resets the set, then counts entries in the range [from, to). An overnight or day visit
// counts only when its flag is set and its reason passes IsCountedReason.
void Count(const DayList& days, std::size_t from, std::size_t to, TCounters& c)
{
    c.Days = c.Overnights = c.DayVisits = c.CustodialDays = 0;
    for (std::size_t i = from; i < to; ++i) {
        const TDayEntry& e = days[i];
        ++c.Days;
        if (e.Overnight && IsCountedReason(e.OvernightReason))
            ++c.Overnights;
        if (e.DayVisit && IsCountedReason(e.DayVisitReason))
            ++c.DayVisits;
    }
    c.CustodialOvernights = c.Days - c.Overnights;
    c.CustodialDays = c.Days - c.DayVisits;
}

void MakeTexts(TCounters& c)
{
    c.OvernightsText = std::to_string(c.Overnights);
    c.CustodialOvernightsText = std::to_string(c.CustodialOvernights);
    c.OvernightsPercent = PercentText(c.Overnights, c.Days);
    c.CustodialOvernightsPercent = PercentText(c.CustodialOvernights, c.Days);
    c.DayVisitsText = std::to_string(c.DayVisits);
    c.CustodialDaysText = std::to_string(c.CustodialDays);
    c.DayVisitsPercent = PercentText(c.DayVisits, c.Days);
    c.CustodialDaysPercent = PercentText(c.CustodialDays, c.Days);
}

} // namespace

CounterSet CountTotals(const DayList& days, std::size_t secondYearStart)
{
    CounterSet set;
    // The split is clamped to the list size, so a second-year start past the end gives an empty
    // second year.
    const std::size_t split = secondYearStart > days.size() ? days.size() : secondYearStart;
    Count(days, 0, split, set.FirstYear);
    Count(days, split, days.size(), set.SecondYear);
    TCounters& b = set.BothYears;
    // Raw numbers are summed before MakeTexts runs, so the both-years percentages are computed on
    // the combined day count rather than averaged from the two years.
    b.Days = set.FirstYear.Days + set.SecondYear.Days;
    b.Overnights = set.FirstYear.Overnights + set.SecondYear.Overnights;
    b.DayVisits = set.FirstYear.DayVisits + set.SecondYear.DayVisits;
    b.CustodialOvernights = set.FirstYear.CustodialOvernights + set.SecondYear.CustodialOvernights;
    b.CustodialDays = set.FirstYear.CustodialDays + set.SecondYear.CustodialDays;
    MakeTexts(set.FirstYear);
    MakeTexts(set.SecondYear);
    MakeTexts(b);
    return set;
}

std::string CounterHeadingText(std::string_view name)
{
    // The default title "Non-Custodial" (13 characters) is shown whole; a longer name shows its first 12
    // characters and "...", never more characters than it has.
    constexpr std::size_t kWhole = 13;
    if (name.size() > kWhole)
        return std::string(name.substr(0, 12)) + "...";
    return std::string(name);
}

} // namespace hs
