/*
 * Checks CalendarState's two-year day list against the std::chrono civil calendar, then pins day
 * lookup, snapshots and the hs text helpers. BuildCalendar(year, startMonth) fills DayEntryList
 * and the month tables that YearOf, FindDayEntry and PositionOf read, so each test builds a
 * calendar before it queries one. Undo and cancel snapshots are both taken from, and restored
 * into, the same DayEntryList. The time, weekday and reason helpers are free functions, tested
 * through case tables that give the exact expected output.
 */
#include "core/calendar_state.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using hs::CalendarState;

// Weekday names of the day list, from an independent calendar.
std::string UpperWeekday(const year_month_day& d)
{
    static const char* names[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    // c_encoding numbers Sunday 0 through Saturday 6, the order of the array; 1 March 2024 gives
    // 5, so "FRIDAY".
    return names[weekday(sys_days(d)).c_encoding()];
}

// Every start month of years around century, leap and range ends: the list is every day of the 24
// months in order, the second year starts at month 13 and the month tables agree.
TEST(BuildCalendar, MatchesTheCivilCalendarForEveryStartMonth)
{
    // With 2998 and 2999 the list runs on into 3000 and 3001.
    for (int y : {1000, 1099, 1100, 1899, 1900, 1999, 2000, 2023, 2024, 2100, 2998, 2999}) {
        // m is zero-based, 0 for January, while chrono months run 1 to 12, hence m + 1 below.
        for (int m = 0; m < 12; ++m) {
            SCOPED_TRACE(testing::Message() << "start " << m + 1 << "/" << y);
            CalendarState s;
            s.BuildCalendar(y, m);
            const year_month_day first{year{y}, month{static_cast<unsigned>(m + 1)}, day{1}};
            const year_month_day end{year{y + 2}, month{static_cast<unsigned>(m + 1)}, day{1}};
            // The span is exactly 24 months: a January 2024 start gives 2026-01-01 minus
            // 2024-01-01, which is 366 + 365 = 731 days.
            const auto expectedDays = (sys_days(end) - sys_days(first)).count();
            ASSERT_EQ(static_cast<long>(s.DayEntryList.size()), expectedDays);

            sys_days d = sys_days(first);
            for (std::size_t i = 0; i < s.DayEntryList.size(); ++i, d += days{1}) {
                const year_month_day ymd{d};
                const auto& e = s.DayEntryList[i];
                // chrono day, month and year are class types, so each is cast to unsigned or int
                // before comparing.
                ASSERT_EQ(e.Day, static_cast<int>(static_cast<unsigned>(ymd.day()))) << i;
                ASSERT_EQ(e.Month, hs::MonthNames[static_cast<unsigned>(ymd.month()) - 1]) << i;
                ASSERT_EQ(e.Weekday, UpperWeekday(ymd)) << i;
                // YearOf maps a list index to its calendar year, so a mid-year start moves to y +
                // 1 at the first January.
                ASSERT_EQ(s.YearOf(i), static_cast<int>(ymd.year())) << i;
            }
            const year_month_day second{year{y + 1}, month{static_cast<unsigned>(m + 1)}, day{1}};
            // SecondYearStart is the index of the start month one year on; a March 2023 start
            // gives 366, since the first year holds 29 February 2024.
            EXPECT_EQ(static_cast<long>(s.SecondYearStart), (sys_days(second) - sys_days(first)).count());
            // MonthName, MonthYear and MonthFirstDay are indexed by calendar month number: 1 is
            // the start month and 13 is the same month a year later.
            EXPECT_EQ(s.MonthName[1], hs::MonthNames[static_cast<std::size_t>(m)]);
            EXPECT_EQ(s.MonthYear[1], y);
            EXPECT_EQ(s.MonthYear[13], y + 1);
            EXPECT_EQ(s.MonthFirstDay[13], s.SecondYearStart);
            EXPECT_EQ(s.FirstYearText, std::to_string(y));
            // Only a January start stays within y and y + 1; a March 2023 start, for example, ends
            // in February 2025, so LastYearText is "2025".
            EXPECT_EQ(s.LastYearText, std::to_string(m == 0 ? y + 1 : y + 2));
            for (int k = 0; k < 12; ++k)
                EXPECT_EQ(s.YearOfMonth[static_cast<std::size_t>(k)], k >= m ? y : y + 1);
        }
    }
}

TEST(BuildCalendar, KnownCases)
{
    CalendarState jan;
    jan.BuildCalendar(2024, 0);
    EXPECT_EQ(jan.DayEntryList.size(), 731u);
    // 1 January 2024 was a Monday.
    EXPECT_EQ(jan.DayEntryList.front().Weekday, "MONDAY");
    EXPECT_EQ(jan.DayEntryList.back().Day, 31);
    EXPECT_EQ(jan.DayEntryList.back().Month, "December");
    EXPECT_EQ(jan.DayEntryList[jan.SecondYearStart].Month, "January");
    EXPECT_EQ(jan.YearOf(jan.SecondYearStart), 2025);

    CalendarState feb; // the second year holds 29 February 2024
    // A February 2023 start gives a 365-day first year (February 2023 to January 2024) and a
    // 366-day second year, again 731 days.
    feb.BuildCalendar(2023, 1);
    EXPECT_EQ(feb.DayEntryList.size(), 731u);
    // The day before SecondYearStart is 31 January 2024, the last day of the first year.
    EXPECT_EQ(feb.DayEntryList[feb.SecondYearStart - 1].Month, "January");
    EXPECT_TRUE(feb.FindDayEntry("february", 29, false).has_value());
    // The last argument picks the first shown year (true) or the second (false); 29 February
    // exists only in the second, so the first-year lookup is empty.
    EXPECT_FALSE(feb.FindDayEntry("february", 29, true).has_value());

    // "24" is the year 2024.
    EXPECT_EQ(hs::BuildTwelveMonths("1/1/24", 0).size(), 366u);
    // Start month 1 is February, so the twelve months run from February 1900 to January 1901.
    EXPECT_EQ(hs::BuildTwelveMonths("/1900", 1).size(), 365u); // February 1900 has 28 days
}

TEST(FindDayEntry, FindsTheShownYearAndRefusesBadDays)
{
    CalendarState s;
    s.BuildCalendar(2023, 2); // March 2023 .. February 2025
    // Month names are matched without regard to case, as "MARCH" and "March" both show.
    const auto first = s.FindDayEntry("MARCH", 5, true);
    const auto second = s.FindDayEntry("March", 5, false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(s.YearOf(*first), 2023);
    EXPECT_EQ(s.YearOf(*second), 2024);
    // With a March start, January of the first shown year is in 2024 and January of the second is
    // in 2025.
    EXPECT_EQ(s.YearOf(*s.FindDayEntry("January", 1, true)), 2024);
    EXPECT_EQ(s.YearOf(*s.FindDayEntry("January", 1, false)), 2025);
    // Day 0, day 32, 31 April and an unknown month name each give an empty result rather than a
    // nearby day.
    EXPECT_FALSE(s.FindDayEntry("March", 0, true));
    EXPECT_FALSE(s.FindDayEntry("March", 32, true));
    EXPECT_FALSE(s.FindDayEntry("April", 31, true));
    EXPECT_FALSE(s.FindDayEntry("Smarch", 1, true));
    // PositionOf takes a zero-based month, so (2024, 1, 29) is 29 February 2024 and (2025, 2, 1)
    // is 1 March 2025, one day past the end of the range.
    EXPECT_EQ(s.PositionOf(2024, 1, 29), s.FindDayEntry("February", 29, true));
    EXPECT_FALSE(s.PositionOf(2025, 2, 1));
}

TEST(Snapshots, RestoreEveryField)
{
    CalendarState s;
    s.BuildCalendar(2024, 0);
    auto& d = s.DayEntryList[10];
    d.Overnight = true;
    d.OvernightReason = "Weekend";
    d.OvernightStart = "07:00PM";
    d.OvernightEnd = "08:00AM";
    const hs::DayList marked = s.DayEntryList;

    s.TakeUndoSnapshot();
    s.TakeCancelSnapshot();
    // Resets the entry to its day, month and weekday alone, dropping the overnight marks, then
    // adds a day visit that the undo snapshot never held.
    d = hs::TDayEntry{d.Day, d.Month, d.Weekday};
    d.DayVisit = true;
    d.DayVisitReason = "Lunch";
    s.RestoreUndoSnapshot();
    EXPECT_EQ(s.DayEntryList, marked);

    // The cancel snapshot was taken at the same moment as the undo snapshot, so restoring it also
    // returns the marked list.
    s.DayEntryList[10].OvernightReason = "*changed";
    s.DayEntryList[10].OvernightEnd = "09:00AM";
    s.RestoreCancelSnapshot();
    EXPECT_EQ(s.DayEntryList, marked);

    s.ClearCalendar();
    EXPECT_FALSE(s.HasCalendar());
}

TEST(TimeText, ConvertsToMinutes)
{
    const struct
    {
        const char* text;
        int minutes;
    } cases[] = {
        {"12:00AM", 0}, {"12:15AM", 15}, {"01:00AM", 60},   {"11:59AM", 719},
        {"12:00PM", 720}, {"12:30PM", 750}, {"07:00PM", 1140}, {"11:45PM", 1425},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hs::TimeTextToMinutes(c.text), c.minutes) << c.text;
        EXPECT_EQ(hs::MinutesToTimeText(c.minutes), c.text);
    }
    // DurationToMinutes reads a plain hours:minutes length with no AM or PM, so "24:00" is the
    // full 1440 minutes.
    EXPECT_EQ(hs::DurationToMinutes("24:00"), 1440);
    EXPECT_EQ(hs::DurationToMinutes("01:30"), 90);
}

// Texts the picker never writes are read as before: "PM" anywhere, missing or stray characters.
TEST(TimeText, OddTextsConvertAsTheDigitsAndPmSay)
{
    const struct
    {
        const char* text;
        int minutes;
    } cases[] = {
        {"07:00 PM", 1140}, {"PM07:00", 790}, {"07:00pm", 420}, {"07:00P", 420}, {"7:00PM", 4200},
        {"", 0},           {"<None>", 0},    {"12:00AMPM", 720}, {"11:30AM", 690},
    };
    // Only the conversion to minutes is checked here; these texts are not expected back from
    // MinutesToTimeText.
    for (const auto& c : cases)
        EXPECT_EQ(hs::TimeTextToMinutes(c.text), c.minutes) << c.text;
}

TEST(WeekdayNames, IndexFromSundayIgnoresCaseOnly)
{
    const struct
    {
        const char* name;
        int index;
    } cases[] = {
        {"Sunday", 0},  {"SATURDAY", 6}, {"tuesday", 2}, {"ThUrSdAy", 4}, {"WEDNESDAY", 3}, {"friday", 5},
        {"Monday", 1},  {"Sun", -1},     {"Sundays", -1}, {"", -1},      {"Tuesdax", -1},   {"3unday", -1},
        {"\xd3unday", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::WeekdayIndexFromSunday(c.name), c.index) << c.name;
}

TEST(Reasons, DisplayFormAndConventions)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"NN-Even Weekend", "NN-Weekend"}, {"Odd Wednesday", "Wednesday"}, {"All Week", "Week"},
        {"Evening", "Evening"},            {"NN-", "NN-"},                {"*Even note", "*Even note"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::DisplayReason(c.stored), c.shown) << c.stored;
    EXPECT_TRUE(hs::IsRemark("*call"));
    EXPECT_TRUE(hs::IsCountedReason(""));
    // An empty reason counts, and so does "NN-*x", because its "*" is not the first character.
    EXPECT_TRUE(hs::IsCountedReason("NN-*x"));
    EXPECT_EQ(hs::WithoutNoNap("NN-Weekend"), "Weekend");
}

} // namespace
