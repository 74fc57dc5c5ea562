/*
 * Holds the United States, United Kingdom and Canada holiday tables and turns a holiday rule into
 * positions in the calendar's day list for one of its two years. SelectYear cuts DayEntryList at
 * SecondYearStart, and CalendarYearOfMonth gives the calendar year of a month inside that cut.
 * LocateRowDays applies the 2002 variants and then calls LocateHolidayDays. That function finds
 * days by matching the month name and weekday text stored on each TDayEntry within the selected
 * range. Easter rows compute their date with EasterDate and then look it up like a fixed date.
 * UnsupportedEasterYear lets a caller spot a year that falls outside the Easter range.
 */
#include "holiday_rules.h"

#include <algorithm>

namespace hs {

namespace {

// Zero-based, so a value indexes MonthNames and YearOfMonth directly and matches
// HolidayRule::Month (Jan = 0, Dec = 11).
enum Month { Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec };

// IsWeekday upper-cases both sides, so these only need to match the day entries' weekday text
// regardless of case.
constexpr std::string_view Mon = "MONDAY";
constexpr std::string_view Thu = "THURSDAY";
constexpr std::string_view Sat = "SATURDAY";
constexpr std::string_view Sun = "SUNDAY";

// Each helper fills only the fields its kind reads, in the order Kind, Month, Day, N, Weekday,
// Offset; the rest stay 0 or empty.
constexpr HolidayRule Fixed(int month, int day)
{
    return {HolidayKind::FixedDate, month, day, 0, {}, 0};
}
constexpr HolidayRule Nth(int month, int n, std::string_view weekday)
{
    return {HolidayKind::NthWeekday, month, 0, n, weekday, 0};
}
constexpr HolidayRule Last(int month, std::string_view weekday)
{
    return {HolidayKind::LastWeekday, month, 0, 0, weekday, 0};
}
constexpr HolidayRule MondayBefore(int month, int day)
{
    return {HolidayKind::MondayOnOrBefore, month, day, 0, {}, 0};
}
constexpr HolidayRule Easter(int offset)
{
    return {HolidayKind::EasterOffset, 0, 0, 0, {}, offset};
}

// Each entry is caption, rule and tooltip, with the variant left at None; the order here is the
// order Apply works through.
const std::vector<HolidayRow> kUnitedStates = {
    {"April Fools's Day", Fixed(Apr, 1), "April 1st"},
    {"Christmas Day", Fixed(Dec, 25), "December 25th"},
    {"Valentine's Day", Fixed(Feb, 14), "February 14th"},
    {"Columbus Day (Traditional)", Fixed(Oct, 12), "October 12th"},
    {"Flag Day", Fixed(Jun, 14), "June 14th"},
    {"Groundhog Day", Fixed(Feb, 2), "February 2nd"},
    {"Halloween", Fixed(Oct, 31), "October 31st"},
    {"Independence Day", Fixed(Jul, 4), "July 4th"},
    {"Veterans Day", Fixed(Nov, 11), "November 11th"},
    {"United Nations Day", Fixed(Oct, 24), "October 24th"},
    {"Lincoln's Birthday", Fixed(Feb, 12), "February 12th"},
    {"St Patrick's Day", Fixed(Mar, 17), "March 17th"},
    {"New Year's Day", Fixed(Jan, 1), "January 1st"},
    {"Armed Forces Day", Nth(May, 3, Sat), "3rd Saturday in May"},
    {"Columbus Day", Nth(Oct, 2, Mon), "2nd Monday of October"},
    {"Father's Day", Nth(Jun, 3, Sun), "3rd Sunday in June"},
    {"Labor Day", Nth(Sep, 1, Mon), "First Monday of September"},
    {"Martin Luther King Jr.'s Birthday", Nth(Jan, 3, Mon), "3rd Monday of January"},
    {"Thanksgiving Day", Nth(Nov, 4, Thu), "4th Thursday of November"},
    {"Mother's Day", Nth(May, 2, Sun), "2nd Sunday of May"},
    {"President's Day (Washington's Birthday)", Nth(Feb, 3, Mon), "3rd Monday of February"},
    {"Parents' Day", Nth(Jul, 4, Sun), "4th Sunday of July"},
    {"Memorial Day", Last(May, Mon), "Last Monday of May"},
    {"Easter Sunday", Easter(0), "Table lookup from 1999 to 2050"},
};

// Only the Golden Jubilee and last-May-Monday rows carry variants; HolidayRowOffered and
// LocateRowDays act on them. Easter offsets here run from -21 to +1.
const std::vector<HolidayRow> kUnitedKingdom = {
    {"April Fool's Day (UK)", Fixed(Apr, 1), "April 1st"},
    {"New Year's Day (UK)", Fixed(Jan, 1), "January 1st (* ! * ! *)"},
    {"Remembrance Day (UK)", Fixed(Nov, 11), "November 11th (2 minutes of silence at 11 a.m.)"},
    {"St. Andrew's Day (UK)", Fixed(Nov, 30), "November 30th (Patron Saint of Scotland)"},
    {"St. David's Day (UK)", Fixed(Mar, 1), "March 1st (Patron Saint of Wales)"},
    {"St. George's Day (UK)", Fixed(Apr, 23), "April 23rd (Patron Saint of England)"},
    {"Valentine's Day (UK)", Fixed(Feb, 14), "February 14th"},
    {"WWII Genocide Memorial Day (UK)", Fixed(Jan, 27), "January 27th"},
    {"Christmas Day (UK)", Fixed(Dec, 25), "December 25th"},
    {"Boxing Day (UK)", Fixed(Dec, 26), "December 26th (St. Stephen's Day for Roman Catholics)"},
    {"Guy Fawkes' Day (UK)", Fixed(Nov, 5), "November 5th"},
    {"Halloween (UK)", Fixed(Oct, 31), "October 31st"},
    {"Queen Elizabeth II's Golden Jubilee", Fixed(Jun, 3),
     "June 3rd, Year 2002 only (Marks 50th year of accession to the throne)", HolidayVariant::GoldenJubilee},
    {"St. Patrick's Day (UK/Ire)", Fixed(Mar, 17), "March 17th in Ireland Only"},
    {"Boyne Day (UK/Ire)", Fixed(Jul, 12), "July 12th in Northern Ireland Only"},
    {"January Bank Holiday (UK/Sc)", Fixed(Jan, 2), "January 2nd in Scotland Only"},
    {"Commonwealth Day (UK)", Nth(Mar, 2, Mon), "2nd Monday in March"},
    {"May Day Bank Holiday (UK)", Nth(May, 1, Mon), "First Monday in May"},
    {"Fathers' Day (UK)", Nth(Jun, 3, Sun), "3rd Sunday in June"},
    {"Last May Monday Bank Holiday (UK)", Last(May, Mon),
     "June 4th in 2002 only (because of Queen Elizabeth II's Golden Jubilee) otherwise, last Monday in May",
     HolidayVariant::LastMayMonday},
    {"Summer Bank Holiday (UK)", Last(Aug, Mon), "Last Monday in August (EXCLUDES SCOTLAND)"},
    {"Summer Bank Holiday (UK/Sc)", Nth(Aug, 1, Mon), "1st Monday in August (Scotland Only)"},
    {"Good Friday (UK)", Easter(-2), "From lookup table (Friday prior to Easter Sunday)"},
    {"Easter Sunday (UK)", Easter(0), "From lookup table"},
    {"Easter Monday (UK)", Easter(1), "From lookup table (day following Easter))"},
    {"Mothering Sunday (UK)", Easter(-21), "From lookup table (three Sundays before Easter)"},
};

// Several provincial rows share Nth(Aug, 1, Mon), so each of them locates the same day as a
// separate row.
const std::vector<HolidayRow> kCanada = {
    {"New Year's Day (Ca.)", Fixed(Jan, 1), "January 1st"},
    {"Victoria Day (Ca.)", MondayBefore(May, 25), "First Monday preceeding May 25th"},
    {"Remembrance Day (Ca.)", Fixed(Nov, 11), "November 11th"},
    {"Christmas Day (Ca.)", Fixed(Dec, 25), "December 25th"},
    {"Valentine's Day", Fixed(Feb, 14), "February 14th"},
    {"Boxing Day (Ca.)", Fixed(Dec, 26), "December 26th"},
    {"Canada Day (Ca.)", Fixed(Jul, 1), "July 1st"},
    {"National Day (Ca./Quebec)", Fixed(Jun, 24), "June 24th"},
    {"St. Patrick's Day (Ca./New)", Fixed(Mar, 17), "March 17th"},
    {"Labor Day (Ca.)", Nth(Sep, 1, Mon), "1st Monday of September"},
    {"Thanksgiving Day (Ca.)", Nth(Oct, 2, Mon), "2nd Monday of October"},
    {"Commonwealth Day (Ca.)", Nth(Mar, 2, Mon), "2nd Monday in March"},
    {"Civic Holiday (Ca./Ontario)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"Natal Day (Ca./NS)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"New Brunswick Day (Ca./N.B.)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"Civic Holiday (Ca./Manitoba)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"British Columbia Day (Ca./B.C.)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"Natal Day (Ca./ Prince Edward)", Nth(Aug, 1, Mon), "Usually First Monday of August"},
    {"Civic Holiday (Ca./Sas)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"Alberta Family Day (Ca./Alberta)", Nth(Feb, 3, Mon), "3rd Monday of February"},
    {"Heritage Day (Ca./Alberta)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"Civic Holiday (Ca./NW)", Nth(Aug, 1, Mon), "1st Monday of August"},
    {"Discovery Day (Ca./Yukon)", Nth(Aug, 3, Mon), "3rd Monday of August"},
    {"Good Friday (Ca.)", Easter(-2), "Table Lookup (1998 to 2050) Friday preceeding Easter"},
    {"Easter Monday (Ca.)", Easter(1), "Table lookup (1998 to 2050) Day Following Easter"},
};

// Month names are compared with SameText, so case does not matter; monthIndex0 must be 0..11 to
// index MonthNames.
bool IsMonth(const TDayEntry& day, int monthIndex0)
{
    return SameText(day.Month, MonthNames[static_cast<std::size_t>(monthIndex0)]);
}

bool IsWeekday(const TDayEntry& day, std::string_view weekday)
{
    return UpperCase(day.Weekday) == UpperCase(weekday);
}

// Scans only the selected year's range and returns the first day whose month and day number match;
// it returns nullopt when no day in the range has them.
std::optional<std::size_t> FindFixed(const CalendarState& state, const SelectedYear& year, int month, int dayNumber)
{
    for (std::size_t i = year.SelectedYearStart; i < year.SelectedYearEnd; ++i) {
        const TDayEntry& d = state.DayEntryList[i];
        if (IsMonth(d, month) && d.Day == dayNumber)
            return i;
    }
    return std::nullopt;
}

// Days since 1 March of year 0 of the proleptic Gregorian calendar; used only to shift Easter by days.
int DayNumber(int y, int m, int d)
{
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of the counted year. For example, DayNumber(2024, 3, 1) minus DayNumber(2024, 2, 29)
    // is 1.
    if (m <= 2) {
        --y;
        m += 12;
    }
    // (153 * (m - 3) + 2) / 5 gives the days from 1 March to the start of month m; for April (m =
    // 4) that is 155 / 5 = 31.
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d;
}

} // namespace

// The first year is positions [0, SecondYearStart) and the second is [SecondYearStart, size). If
// SecondYearStart is past the end of the list, it is clamped, so the first year covers the whole
// list and the second is empty.
SelectedYear SelectYear(const CalendarState& state, bool firstYear)
{
    SelectedYear y;
    y.FirstYearSelected = firstYear;
    const std::size_t n = state.DayEntryList.size();
    const std::size_t second = std::min(state.SecondYearStart, n);
    y.SelectedYearStart = firstYear ? 0 : second;
    y.SelectedYearEnd = firstYear ? second : n;
    return y;
}

// YearOfMonth holds the first year's calendar year for each month, and the second year is one
// later for every month. If YearOfMonth[Mar] is 2024, the second year's March gives 2025.
int CalendarYearOfMonth(const CalendarState& state, const SelectedYear& year, int monthIndex0)
{
    const int y = state.YearOfMonth[static_cast<std::size_t>(monthIndex0)];
    return year.FirstYearSelected ? y : y + 1;
}

// Canada, and any value outside the enum, falls through to the Canadian table.
const std::vector<HolidayRow>& HolidayTable(Country country)
{
    switch (country) {
    case Country::UnitedStates:
        return kUnitedStates;
    case Country::UnitedKingdom:
        return kUnitedKingdom;
    case Country::Canada:
        break;
    }
    return kCanada;
}

// Both bounds are inclusive, so 1998 and 2051 are computed and 1997 or 2052 give nullopt.
std::optional<EasterDay> EasterDate(int year, int offsetDays)
{
    if (year < kFirstEasterYear || year > kLastEasterYear)
        return std::nullopt;
    // Anonymous Gregorian computus.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31; // 3 or 4
    // Worked for 2024: a = 10, h = 4, l = 5, m = 0, so h + l + 114 = 123. That gives month 123 /
    // 31 = 3 and day 123 % 31 + 1 = 31, which is 31 March.
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    // The offsets in use keep the day within March and April.
    const int target = DayNumber(year, month, day) + offsetDays;
    const int marchFirst = DayNumber(year, 3, 1);
    const int aprilFirst = DayNumber(year, 4, 1);
    // A shifted date before 1 March or on or after 1 May gives nullopt.
    if (target < marchFirst || target >= DayNumber(year, 5, 1))
        return std::nullopt;
    if (target < aprilFirst)
        return EasterDay{MonthNames[Mar], target - marchFirst + 1};
    return EasterDay{MonthNames[Apr], target - aprilFirst + 1};
}

// The end is clamped to the list size. The result holds no position when the day is absent, one
// for most rules, and up to two for Easter rules.
std::vector<std::size_t> LocateHolidayDays(const CalendarState& state, const SelectedYear& year,
                                           const HolidayRule& rule)
{
    std::vector<std::size_t> days;
    const auto& list = state.DayEntryList;
    const std::size_t end = std::min(year.SelectedYearEnd, list.size());
    switch (rule.Kind) {
    case HolidayKind::FixedDate:
        if (auto p = FindFixed(state, year, rule.Month, rule.Day))
            days.push_back(*p);
        break;
    // First skips to the month's first day, then counts matching weekdays only while the month
    // lasts. So N larger than the number of such weekdays in the month finds nothing. For the 2nd
    // Monday of October, the first Monday makes count 1 and the second is pushed.
    case HolidayKind::NthWeekday: {
        std::size_t i = year.SelectedYearStart;
        while (i < end && !IsMonth(list[i], rule.Month))
            ++i;
        int count = 0;
        for (; i < end && IsMonth(list[i], rule.Month); ++i) {
            if (IsWeekday(list[i], rule.Weekday) && ++count == rule.N) {
                days.push_back(i);
                break;
            }
        }
        break;
    }
    // Keeps the last matching day in the whole range rather than stopping at the first.
    case HolidayKind::LastWeekday: {
        std::optional<std::size_t> last;
        for (std::size_t i = year.SelectedYearStart; i < end; ++i) {
            if (IsMonth(list[i], rule.Month) && IsWeekday(list[i], rule.Weekday))
                last = i;
        }
        if (last)
            days.push_back(*last);
        break;
    }
    // Looks for the last Monday from the year's start up to and including the target day. If 25
    // May is a Monday it is chosen itself; if 25 May is a Sunday, 19 May is chosen. When no Monday
    // precedes the target within the range, there is no day.
    case HolidayKind::MondayOnOrBefore: {
        const auto target = FindFixed(state, year, rule.Month, rule.Day);
        if (!target)
            break;
        std::optional<std::size_t> monday;
        for (std::size_t i = year.SelectedYearStart; i <= *target; ++i) {
            if (IsWeekday(list[i], "MONDAY"))
                monday = i;
        }
        if (monday)
            days.push_back(*monday);
        break;
    }
    case HolidayKind::EasterOffset: {
        // April first, then March: a year that starts in April holds April of one calendar year and
        // March of the next, so it can hold zero, one or two of the day.
        const auto april = EasterDate(CalendarYearOfMonth(state, year, Apr), rule.Offset);
        // Both months may lie in the same calendar year. Then the two EasterDate calls give the
        // same date, only one of the two month tests passes, and the day is added once.
        if (april && april->MonthName == MonthNames[Apr]) {
            if (auto p = FindFixed(state, year, Apr, april->Day))
                days.push_back(*p);
        }
        const auto march = EasterDate(CalendarYearOfMonth(state, year, Mar), rule.Offset);
        if (march && march->MonthName == MonthNames[Mar]) {
            if (auto p = FindFixed(state, year, Mar, march->Day))
                days.push_back(*p);
        }
        break;
    }
    }
    return days;
}

// Only the Golden Jubilee row depends on the year; every other row is always offered.
bool HolidayRowOffered(const CalendarState& state, const SelectedYear& year, const HolidayRow& row)
{
    if (row.Variant == HolidayVariant::GoldenJubilee)
        return CalendarYearOfMonth(state, year, Jun) == 2002;
    return true;
}

std::vector<std::size_t> LocateRowDays(const CalendarState& state, const SelectedYear& year,
                                       const HolidayRow& row)
{
    if (!HolidayRowOffered(state, year, row))
        return {};
    // Outside a May in 2002, this row falls back to its Last(May, Mon) rule.
    if (row.Variant == HolidayVariant::LastMayMonday && CalendarYearOfMonth(state, year, May) == 2002) {
        if (CalendarYearOfMonth(state, year, Jun) != 2002)
            return {};
        return LocateHolidayDays(state, year, Fixed(Jun, 4));
    }
    return LocateHolidayDays(state, year, row.Rule);
}

// April is checked before March, and the first year outside 1998..2051 is returned. If April lies
// in 2051 and March in 2052, the result is 2052.
std::optional<int> UnsupportedEasterYear(const CalendarState& state, const SelectedYear& year)
{
    for (int month : {Apr, Mar}) {
        const int y = CalendarYearOfMonth(state, year, month);
        if (y < kFirstEasterYear || y > kLastEasterYear)
            return y;
    }
    return std::nullopt;
}

} // namespace hs
