/*
 * Counts the calendar's parenting time by several methods and measures the counts against fixed
 * thresholds. BlocksOfTime turns the day entries into merged blocks of minutes, counted from the
 * midnight that starts the first entry. ComputeParentingMethods splits those blocks between the
 * two years and sums each period's figures. Thresholds then measures one period's MethodFigures
 * against kRules, and the remaining functions format the counts, moments and rows. Day counts are
 * kept in hundredths so that halves and quarters stay whole numbers.
 */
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
    // The same test feeds both the blocks and the overnight totals, so the two agree on which
    // nights count.
    return e.Overnight && IsCountedReason(e.OvernightReason);
}

bool CountedDayVisit(const TDayEntry& e)
{
    return e.DayVisit && IsCountedReason(e.DayVisitReason);
}

// n / d rounded to the nearest integer, halves away from zero (d > 0).
long long RoundedDiv(long long n, long long d)
{
    // Worked: 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3.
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
    // An odd setting puts its extra minute before midnight: 751 minutes give 376 before and 375
    // after. Day visits split the same way around noon.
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
        // A stay over the calendar's last night ends after the calendar: a drop-off at that midnight (what
        // the patterns write there) says only that the calendar ends, so the stay ends as one without its
        // drop-off.
        const bool pastTheEnd = last + 1 == n && TimePresent(final.OvernightEnd) &&
                                ParseClockTime(final.OvernightEnd) == 0;
        const bool dropoff = TimePresent(final.OvernightEnd) && !pastTheEnd;
        // The pickup is measured from the midnight starting the first night's day, and the
        // drop-off from the midnight after the last night. Without a pickup, the stay starts
        // halfUpA minutes before the first night's midnight; without a drop-off, it ends halfDownA
        // minutes after the last. Worked: nights on days 3 and 4 with pickup 18:00 and drop-off
        // 09:00 give a block from day 3 at 18:00 to day 5 at 09:00.
        const long long start =
            pickup ? firstDay + ParseClockTime(first.OvernightStart) : firstDay + kDayMinutes - halfUpA;
        const long long end =
            dropoff ? afterLast + ParseClockTime(final.OvernightEnd) : afterLast + halfDownA;
        // The block is marked assumed when either end came from the setting, including a
        // past-the-end drop-off.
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
        // Exact times are used only when both are present and the end falls after the start; any
        // other case becomes the assumed visit.
        if (TimePresent(e.DayVisitStart) && TimePresent(e.DayVisitEnd)) {
            const int p = ParseClockTime(e.DayVisitStart);
            const int d = ParseClockTime(e.DayVisitEnd);
            if (d > p) {
                AddBlock(visits, day + p, day + d, false);
                continue;
            }
        }
        // The visit is centred on noon: a 6-hour setting gives 09:00 to 15:00 that day.
        AddBlock(visits, day + 720 - halfUpD, day + 720 + halfDownD, true);
    }

    std::vector<TimeBlock> all(stays.size() + visits.size());
    // Both lists are built in day order. After merging by start, a block that begins at or before
    // the previous block's end (touching included) is folded into it. For example, a stay ending
    // at 09:00 and a visit from 08:00 to 12:00 that day become one block ending at 12:00, assumed
    // if either part was.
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
    // Only the remainder past whole days earns a part. Worked: 2 days 7 hours give 200 + 50 = 250;
    // 2 days 2 hours give 200, or 225 with shortBlocks; an exact number of days gives no part.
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
    // The remainder adds a day only when it is strictly over 12 hours: 1 day 12 hours gives 1,
    // while 1 day 12 hours 1 minute gives 2.
    return minutes / kDayMinutes + (minutes % kDayMinutes > 12 * 60 ? 1 : 0);
}

long long VirginiaHundredths(const TimeBlock& block)
{
    const long long m = block.Minutes();
    const long long r = m % kDayMinutes;
    // The remainder is the block's last r minutes; a midnight at their start counts, one at the drop-off
    // does not (the child went home at midnight).
    const long long from = block.End - r;
    // nextMidnight rounds `from` up to a midnight, and equals `from` when `from` is itself a
    // midnight. Worked: day 0 at 10:00 to day 2 at 02:00 is 40 hours; the 16-hour remainder starts
    // day 1 at 10:00, and the day-2 midnight falls before the end, giving 150. Day 0 at 18:00 to
    // day 2 at 00:00 gives 100, because that midnight is the drop-off.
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
    // The second year starts at entry SecondYearStart, clamped to the calendar, so a shorter
    // calendar leaves the second year with no days.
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
        // Each block's method counts go whole to the year it starts in, even when the block runs
        // past the turn. Only the minutes below are split where they fall.
        MethodFigures& year = b.Start < yearTurn ? first : second;
        year.Arizona += ArizonaHundredths(b.Minutes(), arizonaShortBlocks);
        year.Tennessee += TennesseeDays(b.Minutes());
        year.Virginia += VirginiaHundredths(b);
        // Minutes count where they fall: a block may run into the next year or past the calendar's end.
        const long long end = std::min(b.End, calendarEnd);
        // Worked: a block from 2 hours before yearTurn to 3 hours after adds 2 hours to the first
        // year and 3 to the second; time after calendarEnd counts in neither.
        first.MinutesInside += std::max(0LL, std::min(end, yearTurn) - b.Start);
        second.MinutesInside += std::max(0LL, end - std::max(b.Start, yearTurn));
        // Blocks come in start order, so the ones starting before the turn form a prefix whose
        // length ends the first year's range and opens the second year's.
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
    // Tenths of a percent of the period's minutes: 146 days' minutes out of 365 days give 400,
    // that is 40.0%. A period of zero days gives 0.
    return days > 0 ? static_cast<int>(RoundedDiv(minutes * 1000, days * kDayMinutes)) : 0;
}

std::string ShareText(int tenths)
{
    // 400 gives "40.0%" and -5 gives "-0.5%". The sign is written separately so that values
    // between -10 and 0 keep it.
    const int magnitude = std::abs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) +
           "%";
}

std::string AmountText(long long hundredths, int decimals)
{
    const long long magnitude = std::llabs(hundredths);
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const long long cents = magnitude % 100;
    // With 2 decimals, 250 gives "2.50" and 5 gives "0.05". Otherwise a whole amount has no point
    // and one trailing zero is dropped, so 200 gives "2", 250 gives "2.5" and 225 gives "2.25".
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
    // Method chooses which count Thresholds measures; Threshold is in whole units, or in percent
    // when Percent is set.
    const char* Method;
    const char* Label;
    long long Threshold;
    ThresholdKind Kind;
    bool Percent;
    const char* Singular; // the unit of the distance
    const char* Plural;
    const char* Object; // what the count reaches, passes or leaves: "the 104-night band"
    bool Band;          // a met band is left ("leaves the 104-night band"), other floors fallen below
    const char* Meaning;
};

constexpr ThresholdKind kAtLeast = ThresholdKind::AtLeast;

// Thresholds lists these rules in this order. Rules can share a Method, and every rule is measured
// on the same period's figures.
const ThresholdRule kRules[] = {
    {"uk_nights", "UK 52 nights", 52, kAtLeast, false, "night", "nights", "the 52-night band", true,
     "from 52 nights a year: a reduction of 1/7"},
    {"uk_nights", "UK 104 nights", 104, kAtLeast, false, "night", "nights", "the 104-night band", true,
     "from 104 nights: a reduction of 2/7"},
    {"uk_nights", "UK 156 nights", 156, kAtLeast, false, "night", "nights", "the 156-night band", true,
     "from 156 nights: a reduction of 3/7"},
    {"uk_nights", "UK 175 nights", 175, kAtLeast, false, "night", "nights", "the 175-night band", true,
     "from 175 nights: a reduction of 1/2"},
    {"canada_nights", "Canada 146 nights", 146, kAtLeast, false, "night", "nights", "146 nights", false,
     "40% of 365 nights"},
    {"hours_share", "Canada 40% of the time", 40, kAtLeast, true, "hour", "hours", "40% of the time", false,
     "shared parenting time in Canada"},
    {"virginia", "Virginia 90 days", 90, ThresholdKind::MoreThan, false, "day", "days", "90 days", false,
     "more than 90 days: shared custody"},
    {"tennessee", "Tennessee 68 days", 68, ThresholdKind::AtMost, false, "day", "days", "the 68-day ceiling",
     false, "at or below 68 days the support may rise"},
    {"tennessee", "Tennessee 92 days", 92, kAtLeast, false, "day", "days", "92 days", false,
     "from 92 days: the parenting-time adjustment"},
};

struct Verb
{
    const char* Plural;
    const char* Singular;
};

// What the change of the count does to the threshold.
Verb VerbOf(const ThresholdRule& rule, bool met)
{
    // An at-least rule that is not met reads "reach". Once met, a band reads "leave" and a plain
    // floor reads "fall below".
    switch (rule.Kind) {
    case ThresholdKind::AtLeast:
        if (!met)
            return {"reach", "reaches"};
        return rule.Band ? Verb{"leave", "leaves"} : Verb{"fall below", "falls below"};
    case ThresholdKind::MoreThan:
        return met ? Verb{"no longer pass", "no longer passes"} : Verb{"pass", "passes"};
    case ThresholdKind::AtMost:
        return met ? Verb{"leave", "leaves"} : Verb{"come within", "comes within"};
    }
    return {"reach", "reaches"};
}

// Whether the count (hundredths) meets the threshold (hundredths), and the distance: see ThresholdDistance.
void MeasureCount(ThresholdDistance& t, long long count, long long threshold, long long step)
{
    // The distance is how far the count must move to flip Met, in hundredths, with `step` the
    // smallest move. Worked: 110 nights at the 104 band are met with 11000 - 10400 + 100 = 700, so
    // 7 fewer nights leave it; 100 nights give 400 more. Virginia's "more than 90" with step 50
    // gives 90 days a distance of 50. Against the 68-day ceiling, 60 days are met with 900, which
    // is why More follows Met there.
    switch (t.Kind) {
    case ThresholdKind::AtLeast:
        t.Met = count >= threshold;
        t.Distance = t.Met ? count - threshold + step : threshold - count;
        t.More = !t.Met;
        break;
    case ThresholdKind::MoreThan:
        t.Met = count > threshold;
        t.Distance = t.Met ? count - threshold : threshold + step - count;
        t.More = !t.Met;
        break;
    case ThresholdKind::AtMost:
        t.Met = count <= threshold;
        t.Distance = t.Met ? threshold + step - count : count - threshold;
        t.More = t.Met;
        break;
    }
}

} // namespace

std::string_view ThresholdKindName(ThresholdKind kind)
{
    switch (kind) {
    case ThresholdKind::AtLeast:
        return "at_least";
    case ThresholdKind::MoreThan:
        return "more_than";
    case ThresholdKind::AtMost:
        return "at_most";
    }
    return "at_least";
}

std::string DistanceText(const ThresholdDistance& t)
{
    if (t.Percent)
        return AmountText(t.Distance, 2);
    // Only Virginia days come in halves: "38½" reads as the guideline writes it.
    if (t.Distance % 100 == 50)
        return (t.Distance >= 100 ? std::to_string(t.Distance / 100) : std::string()) + "\xBD";
    return AmountText(t.Distance);
}

std::vector<ThresholdDistance> Thresholds(const MethodFigures& f)
{
    std::vector<ThresholdDistance> list;
    for (const ThresholdRule& rule : kRules) {
        ThresholdDistance t;
        t.Method = rule.Method;
        t.Label = rule.Label;
        t.Percent = rule.Percent;
        t.Threshold = rule.Threshold;
        t.Kind = rule.Kind;
        t.ThresholdText = std::to_string(rule.Threshold) + (rule.Percent ? "%" : "");
        const std::string_view method = rule.Method;
        if (method == "hours_share") {
            // Minutes against the share of the period's minutes; the distance in hours: those short of the
            // share, or, met, those above it.
            const long long share = f.Days * kDayMinutes * rule.Threshold / 100;
            t.Met = f.MinutesInside >= share;
            t.More = !t.Met;
            // Worked: over 365 days the 40% share is 146 days of minutes, and 90 minutes short
            // gives 150, shown as 1.50 hours. A met share adds no step, so only this branch can
            // give the distance of 0 handled below.
            t.Distance = RoundedDiv(std::llabs(f.MinutesInside - share) * 100, 60);
        } else if (method == "virginia") {
            // Virginia counts are already in hundredths and move in halves, hence step 50.
            // Tennessee and the overnights, used by every remaining rule, are whole units scaled
            // by 100.
            MeasureCount(t, f.Virginia, rule.Threshold * 100, 50);
        } else if (method == "tennessee") {
            MeasureCount(t, f.Tennessee * 100, rule.Threshold * 100, 100);
        } else {
            MeasureCount(t, f.Overnights * 100L, rule.Threshold * 100, 100);
        }
        // Count distances of at most one unit take the singular, so a half-day distance does too;
        // hours take the singular only at exactly 1.00.
        const bool one = rule.Percent ? t.Distance == 100 : t.Distance <= 100;
        const Verb verb = VerbOf(rule, t.Met);
        const std::string change = DistanceText(t) + (t.More ? " more " : " fewer ") +
                                   (one ? rule.Singular : rule.Plural) + " " +
                                   (one ? verb.Singular : verb.Plural);
        // Worked: 7 fewer nights at the met 104 band give "7 fewer nights leave the 104-night
        // band" plus the meaning in parentheses, and Brief "Met: 7 fewer nights leave it".
        if (t.Distance == 0) {
            // Exactly at the share: any time less falls below it.
            t.Words = std::string("Exactly at ") + rule.Object + ": any less time falls below it";
            t.Brief = "Met: exactly at it";
        } else {
            t.Words = change + " " + rule.Object;
            t.Brief = std::string(t.Met ? "Met: " : "Not met: ") + change + " it";
        }
        t.Words += std::string(" (") + rule.Meaning + ")";
        t.Meaning = rule.Meaning;
        list.push_back(std::move(t));
    }
    return list;
}

CalendarMoment MomentOf(const CalendarState& s, long long minute)
{
    using namespace std::chrono;
    CalendarMoment m;
    // Minute 0 is the midnight that starts the first entry, dated by MonthYear[1] with that
    // entry's month and day. An empty list falls back to January 1 of that year.
    const int firstMonth = s.DayEntryList.empty() ? 0 : MonthNumber0(s.DayEntryList.front().Month);
    const int firstDay = s.DayEntryList.empty() ? 1 : s.DayEntryList.front().Day;
    const sys_days first = year_month_day{year{s.MonthYear[1]}, month{static_cast<unsigned>(firstMonth + 1)},
                                          day{static_cast<unsigned>(firstDay)}};
    long long dayIndex = minute / kDayMinutes;
    long long rest = minute % kDayMinutes;
    // This is floor division: minute -30 lands on the day before the first, 30 minutes before
    // midnight, and not on the first day.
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
    // Names are cut to three letters, and Month is 1-based, hence the - 1.
    const std::string weekday(WeekdayNames[static_cast<std::size_t>(m.Weekday)].substr(0, 3));
    const std::string month(MonthNames[static_cast<std::size_t>(m.Month - 1)].substr(0, 3));
    return weekday + " " + month + " " + std::to_string(m.Day) + ", " + std::to_string(m.Year) + " " +
           MinutesToTimeText(m.MinuteOfDay);
}

std::vector<MethodRow> MethodRows(const MethodFigures& f, bool shortBlocks)
{
    const std::string overnights = std::to_string(f.Overnights);
    // The three night rows show the same counted overnights. The hours-share detail gives
    // MinutesInside in hundredths of an hour against the period's 24 hours per day.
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
    // Each column uses the same counting function that ComputeParentingMethods sums, so a row
    // shows exactly what its block adds to its year.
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
           "Hours of " +
           p.OVERNITEHOURS +
           " (half before, half after midnight), and so is a stay over the calendar's last night, whose "
           "drop-off lies after the calendar; a day visit without both times as the Day Visit Total Hours of " +
           p.DAYVISITHOURS + " centred on noon.";
}

} // namespace hs
