/*
 * Formats care time figures and builds them from an hourly distribution run. ComputeCareTime sums
 * the weekday tables of one or both years into minute totals. CareLabels then turns those totals
 * into label texts through DurationText and PercentOfPeriod, and PercentTenths reads such a
 * percentage back. The colour helpers pick the custodial pie fill, and the message helpers serve
 * the checks before a page is drawn.
 */
#include "reports/care_time.h"

#include <cstdlib>

namespace hs {

std::string DurationText(long long minutes, bool wide)
{
    // The sign is taken off once, so hours and minutes both come out positive: -125 gives "-2 Hrs
    // 5 Mins" rather than a minus on each part.
    const long long magnitude = std::llabs(minutes);
    std::string text = minutes < 0 ? "-" : "";
    text += std::to_string(magnitude / 60) + (wide ? " Hrs  " : " Hrs ") + std::to_string(magnitude % 60) +
            " Mins";
    return text;
}

std::string PercentOfPeriod(long long minutes, int days)
{
    if (days <= 0)
        return "00.0%";
    // Hundredths of a percent of days × 1440 minutes.
    const long long t = std::llabs(minutes) * 125 / (static_cast<long long>(days) * 18);
    long long whole = t / 100;
    const long long h = t % 100;
    long long tenths = h / 10;
    // The hundredths digit rounds the tenths half up, and a carry moves into the whole part: t =
    // 999 gives whole 9 and tenths 10, so "10.0%".
    if (h % 10 >= 5) {
        ++tenths;
        if (tenths == 10) {
            tenths = 0;
            ++whole;
        }
    }
    // The minus sign is dropped when the share rounds to zero, so a tiny negative share reads
    // "00.0%" and never "-00.0%".
    std::string text = minutes < 0 && (whole > 0 || tenths > 0) ? "-" : "";
    if (whole == 0)
        text += "00.";
    else if (whole < 10)
        text += "0" + std::to_string(whole) + ".";
    else
        text += std::to_string(whole) + ".";
    text += static_cast<char>('0' + tenths);
    text += '%';
    return text;
}

int PercentTenths(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    int whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        whole = whole * 10 + (text[i] - '0');
    int tenths = 0;
    // Tenths are read only when a point and a digit follow the whole part. "05.3%" gives 53,
    // "-02.5%" gives -25, and text with no digits gives 0.
    if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9')
        tenths = text[i + 1] - '0';
    const int value = whole * 10 + tenths;
    return negative ? -value : value;
}

std::uint32_t ContrastColour(std::uint32_t c)
{
    std::uint32_t r = c & 0xFF;
    std::uint32_t g = (c >> 8) & 0xFF;
    std::uint32_t b = (c >> 16) & 0xFF;
    // Greys are lightened by 40 unless a channel is already 216 or more, so a grey still
    // contrasts; 0x808080 comes back as 0xA8A8A8.
    if (r == g && g == b) {
        auto raise = [](std::uint32_t v) { return v < 216 ? v + 40 : v; };
        r = raise(r);
        g = raise(g);
        b = raise(b);
    }
    // Red takes green, green takes blue, blue takes red.
    return (r << 16) | (b << 8) | g;
}

std::uint32_t CustodialSliceColour(const Preferences& prefs)
{
    return prefs.BACKGRNDCOL == 0xFFFFFF ? ContrastColour(prefs.OVERNITECOL) : prefs.BACKGRNDCOL;
}

std::string YearRangeText(const CalendarState& s, int firstMonth, int lastMonth)
{
    return "For Calendar Year Beginning " + s.MonthName[firstMonth] + " " +
           std::to_string(s.MonthYear[firstMonth]) + " through " + s.MonthName[lastMonth] + " " +
           std::to_string(s.MonthYear[lastMonth]);
}

namespace {

void AddTable(const WeekdayTotals& table, long long& count, long long& minutes)
{
    for (const WeekdayRow& row : table) {
        count += row.Count;
        minutes += row.Minutes;
    }
}

} // namespace

CareTimeFigures ComputeCareTime(const HourlyDistribution& d, const CounterSet& counters,
                                CareTimePeriod period)
{
    CareTimeFigures f;
    const bool first = period != CareTimePeriod::SecondYear;
    const bool second = period != CareTimePeriod::FirstYear;
    // BothYears sets both flags. The first year comes from the saved first-year tables, the second
    // from the tables of the current run.
    if (first) {
        AddTable(d.SavedFirstYearOvernights, f.OvernightStays, f.OvernightMinutes);
        AddTable(d.SavedFirstYearDayVisits, f.DayVisits, f.DayVisitMinutes);
        f.Days += counters.FirstYear.Days;
    }
    if (second) {
        AddTable(d.OvernightTable, f.OvernightStays, f.OvernightMinutes);
        AddTable(d.DayVisitTable, f.DayVisits, f.DayVisitMinutes);
        f.Days += counters.SecondYear.Days;
    }
    f.NonCustodial = f.OvernightMinutes + f.DayVisitMinutes;
    // Custodial time is the rest of the period: 365 days with 100000 non-custodial minutes leave
    // 525600 - 100000 = 425600.
    f.Custodial = static_cast<long long>(f.Days) * 1440 - f.NonCustodial;
    return f;
}

CareTimeLabels CareLabels(const CalendarState& s, const CareTimeFigures& f, CareTimePeriod period)
{
    CareTimeLabels l;
    const int first = period == CareTimePeriod::SecondYear ? 13 : 1;
    const int last = period == CareTimePeriod::FirstYear ? 12 : 24;
    l.YearLabel = YearRangeText(s, first, last);
    l.CustodialParentNameLbl = s.Prefs.CUSTODIALNAME;
    l.NonCustodialParentNameLbl = s.Prefs.NONCUSTODIALNAME;
    l.TotalOvrNiteStays = std::to_string(f.OvernightStays);
    l.TotalOvrNiteTime = DurationText(f.OvernightMinutes);
    l.TotalDayVisits = std::to_string(f.DayVisits);
    l.TotalDayVisitTime = DurationText(f.DayVisitMinutes, true);
    l.NonCustTotalTime = DurationText(f.NonCustodial, true);
    l.NonCustTotCare = DurationText(f.NonCustodial);
    l.NonCustCareTime = PercentOfPeriod(f.NonCustodial, f.Days);
    l.CustSubTotalTime = DurationText(f.Custodial);
    l.CustTotCare = DurationText(f.Custodial);
    l.CustCareTime = PercentOfPeriod(f.Custodial, f.Days);
    return l;
}

bool ParentNamesSet(const Preferences& prefs, Prompter& prompter)
{
    if (prefs.CUSTODIALNAME.empty() || prefs.NONCUSTODIALNAME.empty()) {
        prompter.Show(PromptKind::Error, kParentNamesMessage);
        return false;
    }
    return true;
}

std::string EmptyCarePeriodMessage(bool printing)
{
    return std::string(
               "You must have at least one overnight stay or \n\rone day visit within the selected period "
               "to\n\r") +
           (printing ? "print a care time report." : "preview a care time report.");
}

} // namespace hs
