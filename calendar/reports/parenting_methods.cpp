#include "reports/parenting_methods.h"

#include "reports/care_time.h"
#include "reports/hourly_distribution.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace hs {

namespace {

bool CountedOvernight(const TDayEntry& e)
{
    return e.Overnight && IsCountedReason(e.OvernightReason);
}

bool CountedDayVisit(const TDayEntry& e)
{
    return e.DayVisit && IsCountedReason(e.DayVisitReason);
}

// n / d rounded to the nearest integer, halves away from zero (d > 0).
long long RoundedDiv(long long n, long long d)
{
    const long long q = (std::llabs(n) * 2 + d) / (d * 2);
    return n < 0 ? -q : q;
}

void AddBlock(std::vector<TimeBlock>& blocks, long long start, long long end, bool assumed)
{
    // A zero assumed length (a setting of 00:00) leaves no time to count.
    if (end > start)
        blocks.push_back({start, end, assumed});
}

} // namespace

std::vector<TimeBlock> BlocksOfTime(const DayList& days, int overnightMinutes, int dayVisitMinutes)
{
    const long long halfUpA = overnightMinutes - overnightMinutes / 2;
    const long long halfDownA = overnightMinutes / 2;
    const long long halfUpD = dayVisitMinutes - dayVisitMinutes / 2;
    const long long halfDownD = dayVisitMinutes / 2;
    const std::size_t n = days.size();

    std::vector<TimeBlock> stays;
    stays.reserve(n);
    for (std::size_t i = 0; i < n;) {
        if (!CountedOvernight(days[i])) {
            ++i;
            continue;
        }
        std::size_t last = i;
        // A run of nights is one stay while nothing hands the child back in between.
        while (last + 1 < n && CountedOvernight(days[last + 1]) && !TimePresent(days[last].OvernightEnd) &&
               !TimePresent(days[last + 1].OvernightStart))
            ++last;
        const TDayEntry& first = days[i];
        const TDayEntry& final = days[last];
        const long long firstDay = static_cast<long long>(i) * kDayMinutes;
        const long long afterLast = static_cast<long long>(last + 1) * kDayMinutes;
        const bool pickup = TimePresent(first.OvernightStart);
        const bool dropoff = TimePresent(final.OvernightEnd);
        const long long start =
            pickup ? firstDay + ParseClockTime(first.OvernightStart) : firstDay + kDayMinutes - halfUpA;
        const long long end =
            dropoff ? afterLast + ParseClockTime(final.OvernightEnd) : afterLast + halfDownA;
        AddBlock(stays, start, end, !pickup || !dropoff);
        i = last + 1;
    }

    std::vector<TimeBlock> visits;
    visits.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TDayEntry& e = days[i];
        if (!CountedDayVisit(e))
            continue;
        const long long day = static_cast<long long>(i) * kDayMinutes;
        if (TimePresent(e.DayVisitStart) && TimePresent(e.DayVisitEnd)) {
            const int p = ParseClockTime(e.DayVisitStart);
            const int d = ParseClockTime(e.DayVisitEnd);
            if (d > p) {
                AddBlock(visits, day + p, day + d, false);
                continue;
            }
        }
        AddBlock(visits, day + 720 - halfUpD, day + 720 + halfDownD, true);
    }

    std::vector<TimeBlock> all(stays.size() + visits.size());
    std::merge(stays.begin(), stays.end(), visits.begin(), visits.end(), all.begin(),
               [](const TimeBlock& a, const TimeBlock& b) { return a.Start < b.Start; });
    std::vector<TimeBlock> joined;
    joined.reserve(all.size());
    for (const TimeBlock& b : all) {
        if (!joined.empty() && b.Start <= joined.back().End) {
            joined.back().End = std::max(joined.back().End, b.End);
            joined.back().Assumed = joined.back().Assumed || b.Assumed;
        } else {
            joined.push_back(b);
        }
    }
    return joined;
}

long long ArizonaHundredths(long long minutes, bool shortBlocks)
{
    const long long r = minutes % kDayMinutes;
    long long part = 0;
    if (r >= 12 * 60)
        part = 100;
    else if (r >= 6 * 60)
        part = 50;
    else if (r >= 3 * 60 || (shortBlocks && r > 0))
        part = 25;
    return minutes / kDayMinutes * 100 + part;
}

long long TennesseeDays(long long minutes)
{
    return minutes / kDayMinutes + (minutes % kDayMinutes > 12 * 60 ? 1 : 0);
}

long long VirginiaHundredths(const TimeBlock& block)
{
    const long long m = block.Minutes();
    const long long r = m % kDayMinutes;
    // The remainder is the block's last r minutes; a midnight at their start counts, one at the drop-off
    // does not (the child went home at midnight).
    const long long from = block.End - r;
    const long long nextMidnight = (from + kDayMinutes - 1) / kDayMinutes * kDayMinutes;
    const bool night = r > 0 && nextMidnight < block.End;
    return m / kDayMinutes * 100 + (night ? 50 : 0);
}

ParentingMethods ComputeParentingMethods(const CalendarState& s, bool arizonaShortBlocks)
{
    ParentingMethods result;
    result.ArizonaShortBlocks = arizonaShortBlocks;
    result.Blocks = BlocksOfTime(s.DayEntryList, DurationToMinutes(s.Prefs.OVERNITEHOURS),
                                 DurationToMinutes(s.Prefs.DAYVISITHOURS));
    const std::vector<TimeBlock>& blocks = result.Blocks;
    const std::size_t split = std::min(s.SecondYearStart, s.DayEntryList.size());
    const long long yearTurn = static_cast<long long>(split) * kDayMinutes;
    const long long calendarEnd = static_cast<long long>(s.DayEntryList.size()) * kDayMinutes;

    MethodFigures& first = result.Periods[static_cast<std::size_t>(CareTimePeriod::FirstYear)];
    MethodFigures& second = result.Periods[static_cast<std::size_t>(CareTimePeriod::SecondYear)];
    MethodFigures& both = result.Periods[static_cast<std::size_t>(CareTimePeriod::BothYears)];
    first.Days = static_cast<int>(split);
    second.Days = static_cast<int>(s.DayEntryList.size() - split);
    // The counted overnights as the totals count them.
    for (std::size_t i = 0; i < s.DayEntryList.size(); ++i)
        if (CountedOvernight(s.DayEntryList[i]))
            ++(i < split ? first : second).Overnights;

    for (const TimeBlock& b : blocks) {
        MethodFigures& year = b.Start < yearTurn ? first : second;
        year.Arizona += ArizonaHundredths(b.Minutes(), arizonaShortBlocks);
        year.Tennessee += TennesseeDays(b.Minutes());
        year.Virginia += VirginiaHundredths(b);
        // Minutes count where they fall: a block may run into the next year or past the calendar's end.
        const long long end = std::min(b.End, calendarEnd);
        first.MinutesInside += std::max(0LL, std::min(end, yearTurn) - b.Start);
        second.MinutesInside += std::max(0LL, end - std::max(b.Start, yearTurn));
        if (b.Start < yearTurn)
            ++first.EndBlock;
    }
    second.FirstBlock = first.EndBlock;
    second.EndBlock = blocks.size();
    both.FirstBlock = 0;
    both.EndBlock = blocks.size();
    both.Days = first.Days + second.Days;
    both.Overnights = first.Overnights + second.Overnights;
    both.MinutesInside = first.MinutesInside + second.MinutesInside;
    both.Arizona = first.Arizona + second.Arizona;
    both.Tennessee = first.Tennessee + second.Tennessee;
    both.Virginia = first.Virginia + second.Virginia;
    for (MethodFigures* f : {&first, &second, &both})
        f->HoursShareTenths = ShareTenths(f->MinutesInside, f->Days);
    return result;
}

int ShareTenths(long long minutes, int days)
{
    return days > 0 ? static_cast<int>(RoundedDiv(minutes * 1000, days * kDayMinutes)) : 0;
}

std::string ShareText(int tenths)
{
    const int magnitude = std::abs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) +
           "%";
}

std::string AmountText(long long hundredths, int decimals)
{
    const long long magnitude = std::llabs(hundredths);
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const long long cents = magnitude % 100;
    if (decimals == 2) {
        text += "." + std::string(cents < 10 ? "0" : "") + std::to_string(cents);
    } else if (cents != 0) {
        text += "." + std::string(cents < 10 ? "0" : "") + std::to_string(cents);
        if (text.back() == '0')
            text.pop_back();
    }
    return text;
}

namespace {

struct ThresholdRule
{
    const char* Method;
    const char* Label;
    long long Threshold;
    bool Percent;
    const char* Singular; // the unit of the distance
    const char* Plural;
    const char* Target; // what the distance reaches: "the 104-night band"
    const char* Short;  // what a count lies above: "104 nights"
    const char* Meaning;
};

const ThresholdRule kRules[] = {
    {"uk_nights", "UK 52 nights", 52, false, "overnight", "overnights", "the 52-night band", "52 nights",
     "from 52 nights a year: a reduction of 1/7"},
    {"uk_nights", "UK 104 nights", 104, false, "overnight", "overnights", "the 104-night band", "104 nights",
     "from 104 nights: a reduction of 2/7"},
    {"uk_nights", "UK 156 nights", 156, false, "overnight", "overnights", "the 156-night band", "156 nights",
     "from 156 nights: a reduction of 3/7"},
    {"uk_nights", "UK 175 nights", 175, false, "overnight", "overnights", "the 175-night band", "175 nights",
     "from 175 nights: a reduction of 1/2"},
    {"canada_nights", "Canada 146 nights", 146, false, "overnight", "overnights", "146 nights", "146 nights",
     "40% of 365 nights"},
    {"hours_share", "Canada 40% of the time", 40, true, "hour", "hours", "40% of the time", "40% of the time",
     "shared parenting time in Canada"},
    {"virginia", "Virginia 90 days", 90, false, "day", "days", "90 days", "90 days",
     "more than 90 days: shared custody"},
    {"tennessee", "Tennessee 68 days", 68, false, "day", "days", "68 days", "68 days",
     "at or below 68 days the support may rise"},
    {"tennessee", "Tennessee 92 days", 92, false, "day", "days", "92 days", "92 days",
     "from 92 days: the parenting-time adjustment"},
};

std::string DistanceBrief(const ThresholdRule& rule, long long distance)
{
    const long long magnitude = std::llabs(distance);
    const std::string amount = AmountText(magnitude, rule.Percent ? 2 : -1);
    const char* unit = magnitude == 100 ? rule.Singular : rule.Plural;
    if (distance > 0)
        return amount + " more " + unit;
    if (distance == 0)
        return "Exactly at it";
    return amount + " " + unit + " above";
}

std::string DistanceWords(const ThresholdRule& rule, long long distance)
{
    const int decimals = rule.Percent ? 2 : -1;
    const long long magnitude = std::llabs(distance);
    const char* unit = magnitude == 100 ? rule.Singular : rule.Plural;
    std::string words;
    if (distance > 0)
        words = AmountText(magnitude, decimals) + " more " + unit +
                (magnitude == 100 ? " reaches " : " reach ") + rule.Target;
    else if (distance == 0)
        words = std::string("Exactly at ") + rule.Target;
    else
        words = AmountText(magnitude, decimals) + " " + unit + " above " + rule.Short;
    return words + " (" + rule.Meaning + ")";
}

} // namespace

std::vector<ThresholdDistance> Thresholds(const MethodFigures& f)
{
    std::vector<ThresholdDistance> list;
    for (const ThresholdRule& rule : kRules) {
        ThresholdDistance t;
        t.Method = rule.Method;
        t.Label = rule.Label;
        t.Percent = rule.Percent;
        t.Threshold = rule.Threshold;
        t.ThresholdText = std::to_string(rule.Threshold) + (rule.Percent ? "%" : "");
        const std::string_view method = rule.Method;
        if (method == "hours_share") {
            // Hours short of the share: (threshold% of the period's minutes − minutes inside) / 60.
            const long long shortMinutes = f.Days * kDayMinutes * rule.Threshold / 100 - f.MinutesInside;
            t.Distance = RoundedDiv(shortMinutes * 100, 60);
        } else if (method == "virginia") {
            t.Distance = rule.Threshold * 100 - f.Virginia;
        } else if (method == "tennessee") {
            t.Distance = (rule.Threshold - f.Tennessee) * 100;
        } else {
            t.Distance = (rule.Threshold - f.Overnights) * 100;
        }
        t.Words = DistanceWords(rule, t.Distance);
        t.Meaning = rule.Meaning;
        t.Brief = DistanceBrief(rule, t.Distance);
        list.push_back(std::move(t));
    }
    return list;
}

CalendarMoment MomentOf(const CalendarState& s, long long minute)
{
    using namespace std::chrono;
    CalendarMoment m;
    const int firstMonth = s.DayEntryList.empty() ? 0 : MonthNumber0(s.DayEntryList.front().Month);
    const int firstDay = s.DayEntryList.empty() ? 1 : s.DayEntryList.front().Day;
    const sys_days first = year_month_day{year{s.MonthYear[1]}, month{static_cast<unsigned>(firstMonth + 1)},
                                          day{static_cast<unsigned>(firstDay)}};
    long long dayIndex = minute / kDayMinutes;
    long long rest = minute % kDayMinutes;
    if (rest < 0) {
        rest += kDayMinutes;
        --dayIndex;
    }
    const sys_days date = first + days{dayIndex};
    const year_month_day ymd{date};
    m.Year = static_cast<int>(ymd.year());
    m.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    m.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    m.Weekday = static_cast<int>(weekday{date}.c_encoding());
    m.MinuteOfDay = static_cast<int>(rest);
    return m;
}

namespace {

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

std::string IsoMomentText(const CalendarMoment& m)
{
    return std::to_string(m.Year) + "-" + TwoDigits(m.Month) + "-" + TwoDigits(m.Day) + "T" +
           TwoDigits(m.MinuteOfDay / 60) + ":" + TwoDigits(m.MinuteOfDay % 60);
}

std::string MomentText(const CalendarMoment& m)
{
    const std::string weekday(WeekdayNames[static_cast<std::size_t>(m.Weekday)].substr(0, 3));
    const std::string month(MonthNames[static_cast<std::size_t>(m.Month - 1)].substr(0, 3));
    return weekday + " " + month + " " + std::to_string(m.Day) + ", " + std::to_string(m.Year) + " " +
           MinutesToTimeText(m.MinuteOfDay);
}

std::vector<MethodRow> MethodRows(const MethodFigures& f, bool shortBlocks)
{
    const std::string overnights = std::to_string(f.Overnights);
    return {
        {"Overnights", overnights, "counted overnights, as in the totals"},
        {"Hours share", ShareText(f.HoursShareTenths),
         AmountText(RoundedDiv(f.MinutesInside * 100, 60), 2) + " of " + std::to_string(f.Days * 24) +
             " hours in the period"},
        {"Arizona days", AmountText(f.Arizona),
         std::string("whole days, then 12 h = 1, 6 h = 1/2, 3 h = 1/4") +
             (shortBlocks ? "; shorter blocks 1/4" : "; shorter blocks 0")},
        {"Tennessee days", std::to_string(f.Tennessee), "whole days, then more than 12 h = 1"},
        {"Virginia days", AmountText(f.Virginia), "whole days, then 1/2 for a remainder over a midnight"},
        {"UK nights", overnights, "counted overnights"},
        {"Canada nights", overnights, "counted overnights"},
    };
}

BlockRow BlockRowOf(const CalendarState& s, const TimeBlock& b, bool shortBlocks)
{
    BlockRow row;
    row.From = MomentText(MomentOf(s, b.Start));
    row.To = MomentText(MomentOf(s, b.End));
    row.Length = DurationText(b.Minutes());
    row.Arizona = AmountText(ArizonaHundredths(b.Minutes(), shortBlocks));
    row.Tennessee = std::to_string(TennesseeDays(b.Minutes()));
    row.Virginia = AmountText(VirginiaHundredths(b));
    row.Assumed = b.Assumed;
    return row;
}

std::string AssumedTimesNote(const Preferences& p)
{
    return "* Assumed times: a stay without its pickup or drop-off time is taken as the Overnight Total "
           "Hours "
           "of " +
           p.OVERNITEHOURS +
           " (half before, half after midnight); a day visit without both times as the Day "
           "Visit Total Hours of " +
           p.DAYVISITHOURS + " centred on noon.";
}

} // namespace hs
