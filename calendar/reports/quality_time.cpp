/*
 * Stores away-time activities as comma-separated lines and reads them back. It works out which
 * part of the two-year calendar a quality-time report covers, and computes custodial and
 * non-custodial quality time in minutes. QualityInputsOf gathers the totals, sleep and nap from a
 * calendar state. CheckAwayTimes checks the entries against the day totals and then runs
 * ComputeQualityTime, whose figures QualityLabelTexts turns into label texts. The step and fit
 * helpers keep a daily duration between 0:00 and 24:00, and ValidateAwayEntry checks one entry
 * before it is accepted.
 */
#include "reports/quality_time.h"

#include "reports/care_time.h"

#include <charconv>

namespace hs {

namespace {

// Spaces are trimmed at both ends, and the whole rest must parse as an int or the result is 0. So
// " 12 " gives 12, while "12a" and "" give 0.
int NumberOf(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

int AwayTimeEntry::DailyMinutes() const
{
    return DurationToMinutes(Daily);
}

std::string StoredForm(const AwayTimeEntry& e)
{
    // The field order is name, daily, total, custodial, non-custodial, nap; for example
    // "Swim,<daily>,10,6,4,True". ParseAwayTimeEntry reads the same order.
    return e.Name + "," + e.Daily + "," + std::to_string(e.TotalDays) + "," +
           std::to_string(e.CustodialDays) + "," + std::to_string(e.NonCustodialDays) + "," +
           (e.AddNap ? "True" : "False");
}

AwayTimeEntry ParseAwayTimeEntry(std::string_view stored)
{
    std::vector<std::string_view> fields;
    // At most five commas are split; everything after the fifth, commas included, stays in the
    // sixth field.
    while (fields.size() < 5) {
        const std::size_t comma = stored.find(',');
        if (comma == std::string_view::npos)
            break;
        fields.push_back(stored.substr(0, comma));
        stored.remove_prefix(comma + 1);
    }
    fields.push_back(stored);
    // Missing fields are padded with empty views. For example, "A,x,3" yields zero custodial and
    // non-custodial days and no nap.
    fields.resize(6);
    AwayTimeEntry e;
    e.Name = CutTo(fields[0], kMaxActivityName);
    e.Daily = std::string(fields[1]);
    e.TotalDays = NumberOf(fields[2]);
    e.CustodialDays = NumberOf(fields[3]);
    e.NonCustodialDays = NumberOf(fields[4]);
    // The nap flag is set only when the field contains "True" and does not contain "False".
    e.AddNap =
        fields[5].find("False") == std::string_view::npos && fields[5].find("True") != std::string_view::npos;
    return e;
}

std::vector<AwayTimeEntry> ParseAwayTimeEntries(const std::vector<std::string>& stored)
{
    std::vector<AwayTimeEntry> entries;
    for (const std::string& line : stored)
        entries.push_back(ParseAwayTimeEntry(line));
    return entries;
}

std::vector<std::string> StoredForms(const std::vector<AwayTimeEntry>& entries)
{
    std::vector<std::string> stored;
    for (const AwayTimeEntry& e : entries)
        stored.push_back(StoredForm(e));
    return stored;
}

namespace {

// Which years of the calendar hold counted marks.
struct MarkedYears
{
    bool First = false;
    bool Second = false;
};

MarkedYears MarkedYearsOf(const CounterSet& c)
{
    // A year counts as marked when its overnights plus day visits exceed 0.
    return {c.FirstYear.Overnights + c.FirstYear.DayVisits > 0, c.SecondYear.Overnights + c.SecondYear.DayVisits > 0};
}

} // namespace

QualityPeriod QualityPeriodOf(const CounterSet& c)
{
    const MarkedYears marked = MarkedYearsOf(c);
    QualityPeriod p;
    p.Days = c.BothYears.Days;
    // If the first year is unmarked, the period is the second year (from month 13). If the second
    // is unmarked, it is the first year (to month 12). The second test runs last, so its Days wins
    // if both are unmarked.
    if (!marked.First) {
        p.Days = c.SecondYear.Days;
        p.FirstMonth = 13;
    }
    if (!marked.Second) {
        p.Days = c.FirstYear.Days;
        p.LastMonth = 12;
    }
    return p;
}

std::vector<std::string> QualityPeriodNotes(const CounterSet& c)
{
    const auto note = [](const char* without, const char* with) {
        return std::string("Note:  There are no marked overnight stays or day visits\n\rwithin the ") +
               without +
               " year of your two year calendar.  The\n\rQuality Time Report will therefore be based only on "
               "the\n\r" +
               with + " year of your two year calendar.";
    };
    const MarkedYears marked = MarkedYearsOf(c);
    std::vector<std::string> notes;
    // One note is made for each unmarked year.
    if (!marked.First)
        notes.push_back(note("first", "second"));
    if (!marked.Second)
        notes.push_back(note("second", "first"));
    return notes;
}

NoNapCounts CountNoNapMarks(const DayList& days)
{
    NoNapCounts n;
    for (const TDayEntry& e : days) {
        // A mark is counted only when it is set, its reason is counted and that reason has no nap.
        if (e.Overnight && IsCountedReason(e.OvernightReason) && HasNoNap(e.OvernightReason))
            ++n.Overnights;
        if (e.DayVisit && IsCountedReason(e.DayVisitReason) && HasNoNap(e.DayVisitReason))
            ++n.DayVisits;
    }
    return n;
}

QualityInputs QualityInputsOf(const CalendarState& s)
{
    QualityInputs in;
    in.QTOTOVRNITES = s.QTOTOVRNITES;
    in.QTOTDAYVISITS = s.QTOTDAYVISITS;
    in.QTOTOVRNITEMINS = s.QTOTOVRNITEMINS;
    in.QTOTDAYVISITMINS = s.QTOTDAYVISITMINS;
    in.Sleep = DurationToMinutes(s.Prefs.SLEEPTIME);
    in.Nap = DurationToMinutes(s.Prefs.NAPTIME);
    const NoNapCounts noNap = CountNoNapMarks(s.DayEntryList);
    in.NoNapOvernights = noNap.Overnights;
    in.NoNapDayVisits = noNap.DayVisits;
    // The period's days follow QualityPeriodOf, so a report on one marked year uses only that
    // year's days.
    in.PeriodDays = QualityPeriodOf(s.Counters).Days;
    return in;
}

QualityTimeFigures ComputeQualityTime(const QualityInputs& in, const std::vector<AwayTimeEntry>& entries)
{
    QualityTimeFigures f;
    for (const AwayTimeEntry& e : entries) {
        // daily is long long, so the day-count products are formed in 64 bits. For example, 90
        // minutes plus a 60-minute nap over 6 custodial days gives 900.
        const long long daily = e.DailyMinutes() + (e.AddNap ? in.Nap : 0);
        f.CustAway += e.CustodialDays * daily;
        f.NonCustAway += e.NonCustodialDays * daily;
    }
    f.TotalOvrNiteStays = in.QTOTOVRNITES;
    f.TotalOvrNiteTime = in.QTOTOVRNITEMINS;
    // Each overnight counts sleep plus nap, minus the nap for no-nap marks. With sleep 480, nap
    // 60, 10 overnights and 2 without a nap: 540 × 10 − 60 × 2 = 5280.
    f.TotalOvrNiteSleep = (in.Sleep + in.Nap) * in.QTOTOVRNITES - in.Nap * in.NoNapOvernights;
    f.TotalDayVisits = in.QTOTDAYVISITS;
    f.TotalDayVisitTime = in.QTOTDAYVISITMINS;
    // Day visits count only the nap. With 5 visits, 1 of them without a nap, and a 60-minute nap:
    // 60 × 5 − 60 = 240.
    f.TotalDayVisitSleep = in.Nap * in.QTOTDAYVISITS - in.Nap * in.NoNapDayVisits;
    f.NonCustTotalTime = in.QTOTOVRNITEMINS + in.QTOTDAYVISITMINS;
    f.SubTotalQualityTime = f.NonCustTotalTime - f.TotalOvrNiteSleep - f.TotalDayVisitSleep;
    f.NonCustTotQual = f.SubTotalQualityTime - f.NonCustAway;
    f.NonCustQualTime = PercentOfPeriod(f.NonCustTotQual, in.PeriodDays);
    // The period has 1440 minutes a day; the cast comes before the multiply so the product is
    // formed in long long.
    f.CustSubTotalTime = static_cast<long long>(in.PeriodDays) * 1440 - f.NonCustTotalTime;
    // Custodial sleep is the period's sleep and nap, less the sleep and nap of overnights and the
    // naps of day visits.
    f.CustTotSleep = (in.Sleep + in.Nap) * in.PeriodDays - (in.Sleep + in.Nap) * in.QTOTOVRNITES -
                     in.Nap * in.QTOTDAYVISITS;
    f.CustSubTotal = f.CustSubTotalTime - f.CustTotSleep;
    f.CusttotQual = f.CustSubTotal - f.CustAway;
    f.CustQualTime = PercentOfPeriod(f.CusttotQual, in.PeriodDays);
    return f;
}

std::vector<std::pair<std::string, std::string>> QualityLabelTexts(const QualityTimeFigures& f)
{
    // The keys match the figure field names. The two percentages are already text from
    // PercentOfPeriod; everything else passes through DurationText.
    return {
        {"CustSubTotalTime", DurationText(f.CustSubTotalTime)},
        {"CustTotSleep", DurationText(f.CustTotSleep)},
        {"CustSubTotal", DurationText(f.CustSubTotal)},
        {"CustAway", DurationText(f.CustAway)},
        {"CusttotQual", DurationText(f.CusttotQual)},
        {"CustQualTime", f.CustQualTime},
        {"NonCustTotalTime", DurationText(f.NonCustTotalTime, true)},
        {"TotalOvrNiteStays", std::to_string(f.TotalOvrNiteStays)},
        {"TotalOvrNiteTime", DurationText(f.TotalOvrNiteTime)},
        {"TotalOvrNiteSleep", DurationText(f.TotalOvrNiteSleep)},
        {"TotalDayVisits", std::to_string(f.TotalDayVisits)},
        {"TotalDayVisitTime", DurationText(f.TotalDayVisitTime, true)},
        {"TotalDayVisitSleep", DurationText(f.TotalDayVisitSleep)},
        {"SubTotalQualityTime", DurationText(f.SubTotalQualityTime)},
        {"NonCustAway", DurationText(f.NonCustAway)},
        {"NonCustTotQual", DurationText(f.NonCustTotQual)},
        {"NonCustQualTime", f.NonCustQualTime},
    };
}

AwayCheck CheckAwayTimes(const QualityInputs& in, const std::vector<AwayTimeEntry>& entries)
{
    AwayCheck check;
    long long custodialSum = 0;
    long long nonCustodialSum = 0;
    for (const AwayTimeEntry& e : entries) {
        // Each entry is checked against the totals on its own, and the sums are checked
        // afterwards. All errors are collected; none stops the check.
        if (e.CustodialDays > in.CustodialDays())
            check.Errors.push_back("Error - Activity " + e.Name + " custodial days exceeds " + "\n" + "\r" +
                                   "Total Custodial Days.  This error must be corrected.");
        if (e.NonCustodialDays > in.NonCustodialDays())
            check.Errors.push_back("Error - Activity " + e.Name + " non-custodial days exceeds " + "\n" +
                                   "\r" + "Total Non-Custodial Days.  This error must be corrected.");
        custodialSum += e.CustodialDays;
        nonCustodialSum += e.NonCustodialDays;
    }
    if (!entries.empty()) {
        if (custodialSum > in.CustodialDays())
            check.Errors.emplace_back(
                "Error - The total number of custodial activity days exceeds \n\rthe Total of "
                "Custodial Days.  This error must be corrected.");
        if (nonCustodialSum > in.NonCustodialDays())
            check.Errors.emplace_back(
                "Error - The total number of non-custodial activity days exceeds \n\rthe "
                "Total of Non-Custodial Days.  This error must be corrected.");
    }
    // The figures are computed even when errors were found.
    check.Figures = ComputeQualityTime(in, entries);
    return check;
}

std::optional<int> StepAwayHours(int hours, int minutes, bool up)
{
    if (up) {
        // Stepping up from 23 with minutes set would pass 24:00, so it is refused. Stepping up
        // from 24 wraps to 0.
        if (hours == 23 && minutes > 0)
            return std::nullopt;
        return hours >= 24 ? 0 : hours + 1;
    }
    // Stepping down from 0 wraps to 24, which is refused when minutes are set. For example, down
    // from 0:00 gives 24.
    if (hours == 0 && minutes > 0)
        return std::nullopt;
    return hours <= 0 ? 24 : hours - 1;
}

std::optional<int> StepAwayMinutes(int hours, int minutes, bool up)
{
    // Minutes stay fixed at 24 hours, because 24:00 is the only time allowed with hour 24.
    if (hours == 24)
        return std::nullopt;
    // Minutes wrap 59 → 0 going up and 0 → 59 going down.
    if (up)
        return minutes >= 59 ? 0 : minutes + 1;
    return minutes <= 0 ? 59 : minutes - 1;
}

bool AwayDailyFits(int hours, int minutes)
{
    // The accepted range is 0:00 through 23:59, plus exactly 24:00.
    return hours >= 0 && minutes >= 0 && minutes <= 59 && (hours < 24 || (hours == 24 && minutes == 0));
}

EntryValidation ValidateAwayEntry(const AwayTimeEntry& e)
{
    EntryValidation v;
    // An activity of no time is refused: the message says it must be greater than 0.
    if (e.DailyMinutes() == 0) {
        v.Errors.emplace_back(kZeroDailyHoursMessage);
        return v;
    }
    if (e.TotalDays < 1 || e.TotalDays > kMaxAwayDays) {
        v.Errors.emplace_back(kAwayDaysRangeMessage);
        return v;
    }
    // The custodial and non-custodial days must add up to the total; for example, 6 + 4 = 10.
    if (e.CustodialDays + e.NonCustodialDays != e.TotalDays) {
        v.Errors.emplace_back(kAwayDaysSumMessage);
        return v;
    }
    v.Accepted = true;
    return v;
}

std::string AwayEntryQuestion(std::string_view verb, const AwayTimeEntry& e)
{
    // The verb fills the question, and "\n\r" separates its lines, as in the other messages.
    return "Are you sure you want to " + std::string(verb) + " Away Activity \n\rActivity Name:  " + e.Name +
           "\n\r" + "Daily Hrs.:  " + e.Daily + "\n\r" + "Total Days:  " + std::to_string(e.TotalDays) +
           "\n\r" + "Custodial Days:  " + std::to_string(e.CustodialDays) + "\n\r" +
           "Non-Custodial Days:  " + std::to_string(e.NonCustodialDays) + "\n\r" +
           "Add Nap=" + (e.AddNap ? "Yes" : "No") + "?";
}

} // namespace hs
