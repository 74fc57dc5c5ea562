/*
 * Checks the holiday rules against independent date arithmetic. A calendar is built with
 * BuildCalendar from a start year and a 0-based start month. SelectYear then picks its first or
 * second twelve-month year, and LocateRowDays returns the DayEntryList positions where a table
 * row's rule falls. The helpers turn those positions into ISO date strings for comparison.
 * DayCount and WeekdayFromMonday compute dates without the code under test, so the Easter table,
 * the stored weekday names and each rule kind are checked by arithmetic rather than against the
 * calendar's own entries.
 */
#include "holidays/holiday_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace hs {
namespace {

// Formats a calendar position as YYYY-MM-DD. The year comes from YearOf because one calendar spans
// more than one year, and the month name becomes its 0-based number plus one.
std::string Iso(const CalendarState& s, std::size_t pos)
{
    const TDayEntry& d = s.DayEntryList[pos];
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.YearOf(pos), MonthNumber0(d.Month) + 1, d.Day);
    return buf;
}

// Finds a row by exact caption with a linear scan. A misspelt caption throws instead of quietly
// yielding no dates, so a typo fails the test loudly.
const HolidayRow& RowOf(Country country, std::string_view caption)
{
    for (const auto& r : HolidayTable(country)) {
        if (r.Caption == caption)
            return r;
    }
    throw std::runtime_error("no row " + std::string(caption));
}

// Gives the dates of one row in the first or second year of the calendar, in the order
// LocateRowDays returns them. An empty vector means the rule has no day in that year.
std::vector<std::string> Dates(const CalendarState& s, bool firstYear, Country country, std::string_view caption)
{
    std::vector<std::string> out;
    for (std::size_t p : LocateRowDays(s, SelectYear(s, firstYear), RowOf(country, caption)))
        out.push_back(Iso(s, p));
    return out;
}

// Day count of a date in the proleptic Gregorian calendar, for weekday and distance checks.
long DayCount(int y, int m, int d)
{
    // January and February count as months 13 and 14 of the year before. The leap day then falls
    // at the end of the counted year, so the month term needs no leap-year case.
    if (m <= 2) {
        --y;
        m += 12;
    }
    // The term (153 * (m - 3) + 2) / 5 gives the days in the months from March up to month m. For
    // April (m 4) it is 155 / 5 = 31, and for February as month 14 it is 1685 / 5 = 337, the days
    // from March 1 to February 1.
    return 365L * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d;
}

// Returns 0 for Monday up to 6 for Sunday. The extra + 7 and % 7 keep dates before 2024 from
// giving a negative remainder. For 2025-04-20 the distance is 366 + 109 = 475 days, and 475 % 7 =
// 6, a Sunday.
int WeekdayFromMonday(int y, int m, int d)
{
    // 2024-01-01 was a Monday.
    return static_cast<int>(((DayCount(y, m, d) - DayCount(2024, 1, 1)) % 7 + 7) % 7);
}

TEST(EasterDate, KnownYearsOffsetsAndTableLimits)
{
    struct Case
    {
        int year, offset;
        const char* month;
        int day;
    } cases[] = {
        {1998, 0, "April", 12}, {2000, 0, "April", 23}, {2008, 0, "March", 23}, {2024, 0, "March", 31},
        {2025, 0, "April", 20}, {2038, 0, "April", 25}, {2051, 0, "April", 2},  {2025, -2, "April", 18},
        {2025, 1, "April", 21}, {2025, -21, "March", 30}, {2024, 1, "April", 1}, {2008, -21, "March", 2},
        {2038, 1, "April", 26}, {2016, -2, "March", 25},
    };
    // Each case asks EasterDate for a year and a day offset from Easter Sunday. Some offsets cross
    // a month end: 2024 with + 1 gives April 1, and 2008 with - 21 gives March 2.
    for (const auto& c : cases) {
        const auto e = EasterDate(c.year, c.offset);
        ASSERT_TRUE(e) << c.year;
        EXPECT_EQ(e->MonthName, c.month) << c.year << " " << c.offset;
        EXPECT_EQ(e->Day, c.day) << c.year << " " << c.offset;
    }
    // Years outside 1998 to 2051 have no table entry, so EasterDate returns an empty result for
    // them.
    for (int year : {1000, 1997, 2052, 2999})
        EXPECT_FALSE(EasterDate(year, 0)) << year;
}

TEST(EasterDate, EveryTableYearIsASundayBetweenMarch22AndApril25)
{
    // Easter Sunday always lies between March 22 and April 25. Every table year must therefore
    // give weekday 6 (Sunday) inside that range, so one wrong table entry fails here.
    for (int year = 1998; year <= 2051; ++year) {
        const auto e = EasterDate(year, 0);
        ASSERT_TRUE(e) << year;
        const int month = e->MonthName == "March" ? 3 : 4;
        EXPECT_EQ(WeekdayFromMonday(year, month, e->Day), 6) << year;
        EXPECT_TRUE((month == 3 && e->Day >= 22) || (month == 4 && e->Day <= 25)) << year;
    }
}

TEST(HolidayTables, RowCountsAndTheTextsAUserSees)
{
    // Counts and texts are compared exactly, spelling included, because they are what the user
    // sees.
    EXPECT_EQ(HolidayTable(Country::UnitedStates).size(), 24u);
    EXPECT_EQ(HolidayTable(Country::UnitedKingdom).size(), 26u);
    EXPECT_EQ(HolidayTable(Country::Canada).size(), 25u);
    EXPECT_EQ(HolidayTable(Country::UnitedStates).front().Caption, "April Fools's Day");
    EXPECT_EQ(HolidayTable(Country::UnitedStates).back().Tooltip, "Table lookup from 1999 to 2050");
    EXPECT_EQ(RowOf(Country::UnitedKingdom, "Easter Monday (UK)").Tooltip, "From lookup table (day following Easter))");
    EXPECT_EQ(RowOf(Country::UnitedKingdom, "New Year's Day (UK)").Tooltip, "January 1st (* ! * ! *)");
    EXPECT_EQ(HolidayTable(Country::Canada)[17].Caption, "Natal Day (Ca./ Prince Edward)");
    // Reasons may never hold "!" (the client file's separator) and fit the editors.
    for (Country c : {Country::UnitedStates, Country::UnitedKingdom, Country::Canada}) {
        for (const auto& r : HolidayTable(c)) {
            // Captions are written into the client file, where '!' separates fields. The caption
            // plus three more characters must also fit within kMaxEditorReason.
            EXPECT_EQ(r.Caption.find('!'), std::string_view::npos) << r.Caption;
            EXPECT_LE(r.Caption.size() + 3, kMaxEditorReason) << r.Caption;
        }
    }
}

struct DateCase
{
    int startYear;
    int startMonth; // 0 = January
    // true selects the first twelve months of the calendar, false the second twelve.
    bool firstYear;
    Country country;
    const char* caption;
    std::vector<std::string> dates;
};

TEST(LocateHolidayDays, ExamplesOfTheRules)
{
    const Country US = Country::UnitedStates, UK = Country::UnitedKingdom, CA = Country::Canada;
    // Start April 2024 gives a first year of April 2024 to March 2025. Easter 2024 (March 31)
    // falls before that year and Easter 2025 (April 20) after it, so Easter Sunday has no date.
    // Start April 2023, by contrast, catches both 2023-04-09 and 2024-03-31.
    const DateCase cases[] = {
        {2025, 0, true, US, "Easter Sunday", {"2025-04-20"}},
        {2025, 0, true, UK, "Good Friday (UK)", {"2025-04-18"}},
        {2025, 0, true, UK, "Easter Monday (UK)", {"2025-04-21"}},
        {2025, 0, true, UK, "Mothering Sunday (UK)", {"2025-03-30"}},
        {2025, 0, true, US, "Thanksgiving Day", {"2025-11-27"}},
        {2025, 0, true, US, "Memorial Day", {"2025-05-26"}},
        {2025, 0, true, CA, "Victoria Day (Ca.)", {"2025-05-19"}},
        {2025, 0, false, CA, "Victoria Day (Ca.)", {"2026-05-25"}},
        {2025, 0, true, US, "Labor Day", {"2025-09-01"}},
        {2025, 0, true, CA, "Discovery Day (Ca./Yukon)", {"2025-08-18"}},
        {2024, 3, true, US, "Easter Sunday", {}},
        {2024, 3, true, UK, "Good Friday (UK)", {}},
        {2024, 3, true, UK, "Easter Monday (UK)", {"2024-04-01"}},
        {2024, 3, true, UK, "Mothering Sunday (UK)", {"2025-03-30"}},
        {2023, 3, true, US, "Easter Sunday", {"2023-04-09", "2024-03-31"}},
        {2026, 5, true, US, "Memorial Day", {"2027-05-31"}},
        {2025, 8, true, UK, "Summer Bank Holiday (UK)", {"2026-08-31"}},
        {2052, 0, true, US, "Easter Sunday", {}},
        {2051, 0, false, UK, "Easter Monday (UK)", {}},
        {2051, 0, true, UK, "Easter Monday (UK)", {"2051-04-03"}},
        {1997, 5, true, US, "Easter Sunday", {"1998-04-12"}},
        {1997, 5, false, US, "Easter Sunday", {"1999-04-04"}},
        {1997, 3, true, US, "Easter Sunday", {}}, // 1997 has no entry; Easter 1998 is in April
        // 2002: the Golden Jubilee and the moved bank holiday.
        {2002, 0, true, UK, "Queen Elizabeth II's Golden Jubilee", {"2002-06-03"}},
        {2002, 0, true, UK, "Last May Monday Bank Holiday (UK)", {"2002-06-04"}},
        {2002, 0, false, UK, "Queen Elizabeth II's Golden Jubilee", {}},
        {2002, 0, false, UK, "Last May Monday Bank Holiday (UK)", {"2003-05-26"}},
        {2002, 5, true, UK, "Queen Elizabeth II's Golden Jubilee", {"2002-06-03"}},
        {2002, 5, true, UK, "Last May Monday Bank Holiday (UK)", {"2003-05-26"}},
        // June 2001 - May 2002: the bank holiday moved to 4 June 2002, outside this year.
        {2001, 5, true, UK, "Last May Monday Bank Holiday (UK)", {}},
        {2001, 0, false, UK, "Last May Monday Bank Holiday (UK)", {"2002-06-04"}},
        {2003, 0, true, UK, "Last May Monday Bank Holiday (UK)", {"2003-05-26"}},
    };
    for (const auto& c : cases) {
        CalendarState s;
        s.BuildCalendar(c.startYear, c.startMonth);
        EXPECT_EQ(Dates(s, c.firstYear, c.country, c.caption), c.dates)
            << c.caption << " start " << c.startYear << "/" << c.startMonth + 1 << (c.firstYear ? " first" : " second");
    }
}

// Every row of every table over calendars of every start month around the table's edges and leap years:
// each found day lies in the selected year and obeys its rule's definition in calendar dates.
TEST(LocateHolidayDays, SweepOfStartMonthsAndYears)
{
    // The years straddle both ends of the Easter table (1998 and 2051). They include the leap
    // years 2000 and 2024, and 2100, which is not a leap year.
    for (int startYear : {1997, 1998, 1999, 2000, 2001, 2002, 2003, 2023, 2024, 2050, 2051, 2052, 2099, 2100}) {
        for (int startMonth = 0; startMonth < 12; ++startMonth) {
            CalendarState s;
            s.BuildCalendar(startYear, startMonth);
            for (bool firstYear : {true, false}) {
                const SelectedYear sel = SelectYear(s, firstYear);
                for (Country c : {Country::UnitedStates, Country::UnitedKingdom, Country::Canada}) {
                    for (const auto& row : HolidayTable(c)) {
                        const auto days = LocateRowDays(s, sel, row);
                        const std::string where = std::string(row.Caption) + " " + std::to_string(startYear) + "/" +
                                                  std::to_string(startMonth + 1) + (firstYear ? " 1" : " 2");
                        for (std::size_t p : days) {
                            // Every day found must lie in the half-open range [SelectedYearStart,
                            // SelectedYearEnd) of the selected year.
                            ASSERT_GE(p, sel.SelectedYearStart) << where;
                            ASSERT_LT(p, sel.SelectedYearEnd) << where;
                        }
                        const HolidayRule& r = row.Rule;
                        if (r.Kind == HolidayKind::EasterOffset) {
                            // inTable holds when both calendar years touched by the selected
                            // twelve months have Easter entries.
                            const bool inTable = startYear + (firstYear ? 0 : 1) >= 1998 &&
                                                 startYear + (firstYear ? 1 : 2) <= 2051;
                            // Every Easter-based date falls in March or April, so a year starting
                            // in any other month holds exactly one. A year starting in April can
                            // hold none or two, as the examples show.
                            if (startMonth != 3 && inTable) {
                                EXPECT_EQ(days.size(), 1u) << where;
                            }
                            for (std::size_t p : days) {
                                const TDayEntry& d = s.DayEntryList[p];
                                const int y = s.YearOf(p);
                                const auto e = EasterDate(y, r.Offset);
                                ASSERT_TRUE(e) << where;
                                EXPECT_EQ(e->MonthName, d.Month) << where;
                                EXPECT_EQ(e->Day, d.Day) << where;
                                const auto sunday = EasterDate(y, 0);
                                // This is the distance from that year's Easter Sunday, counted
                                // independently with DayCount. It must equal the rule's offset.
                                const long distance = DayCount(y, MonthNumber0(d.Month) + 1, d.Day) -
                                                      DayCount(y, MonthNumber0(sunday->MonthName) + 1, sunday->Day);
                                EXPECT_EQ(distance, r.Offset) << where;
                            }
                            continue;
                        }
                        // Variant rows may have no date in a given year, so only at most one date
                        // is checked.
                        if (row.Variant != HolidayVariant::None) {
                            EXPECT_LE(days.size(), 1u) << where;
                            continue;
                        }
                        ASSERT_EQ(days.size(), 1u) << where;
                        const std::size_t p = days[0];
                        const TDayEntry& d = s.DayEntryList[p];
                        const int y = s.YearOf(p);
                        const int m = MonthNumber0(d.Month) + 1;
                        const int wd = WeekdayFromMonday(y, m, d.Day);
                        // The weekday name stored in the calendar must match the weekday computed
                        // here, with the names indexed from Monday.
                        EXPECT_EQ(UpperWeekdayNames[static_cast<std::size_t>(wd)], d.Weekday) << where;
                        // r.Month is 0-based, like MonthNumber0.
                        EXPECT_EQ(m - 1, r.Month) << where;
                        const int dim = DaysInMonth(r.Month, y);
                        switch (r.Kind) {
                        case HolidayKind::FixedDate:
                            EXPECT_EQ(d.Day, r.Day) << where;
                            break;
                        case HolidayKind::NthWeekday:
                            EXPECT_EQ(d.Weekday, r.Weekday) << where;
                            // (Day - 1) / 7 + 1 is the occurrence of that weekday in the month.
                            // Day 27 gives 26 / 7 + 1 = 4, the fourth Thursday of November 2025.
                            EXPECT_EQ((d.Day - 1) / 7 + 1, r.N) << where;
                            break;
                        case HolidayKind::LastWeekday:
                            EXPECT_EQ(d.Weekday, r.Weekday) << where;
                            // No later day with the same weekday may fit in the month. May 26,
                            // 2025 gives 26 + 7 = 33 > 31.
                            EXPECT_GT(d.Day + 7, dim) << where;
                            break;
                        case HolidayKind::MondayOnOrBefore:
                            EXPECT_EQ(d.Weekday, "MONDAY") << where;
                            // The Monday must lie in the seven days ending on r.Day. With a rule
                            // day of 24, May 19 passes because 19 <= 24 < 26.
                            EXPECT_LE(d.Day, r.Day) << where;
                            EXPECT_GT(d.Day + 7, r.Day) << where;
                            break;
                        // EasterOffset rows were checked and skipped with continue above, so this
                        // case is never reached.
                        case HolidayKind::EasterOffset:
                            break;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace hs
