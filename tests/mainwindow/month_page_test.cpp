/*
 * Checks the month view's pure logic: cell time labels, the page of day cells built from a
 * CalendarState, the spoken words for a cell, the captions of the 24 month buttons, and stepping
 * between months. Every test builds its state through Calendar, which fills the two-year calendar,
 * picks the shown month and labels the month buttons before any page or caption is asked for.
 * Pages are read by index, seven cells to a row, so a month's first weekday fixes where day 1
 * lands.
 */
#include "core/month_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace hs {
namespace {

// The month is zero-based: Calendar(2025, 2) builds March 2025.
CalendarState Calendar(int year, int month0)
{
    CalendarState s;
    s.BuildCalendar(year, month0);
    s.ShownMonthIndex = month0;
    // Labelling also fills YearOfMonth, which the MonthButtons test reads, so captions and pages
    // here run with it set.
    LabelMonthButtons(s);
    return s;
}

// A start and an overnight end ("… >") join with " - ", two same-day times with "  -  ". A missing
// start is replaced by leading spaces before the end. A missing end leaves the start alone, and
// two missing times give an empty string.
TEST(TimeRangeText, RulesOfTheCellTimeLabels)
{
    struct Case
    {
        const char* start;
        const char* end;
        const char* expected;
    };
    const Case cases[] = {
        {"07:00PM", "08:00AM >", "07:00PM - 08:00AM >"},
        {"10:00AM", "02:00PM", "10:00AM  -  02:00PM"},
        {"<None>", "08:00AM >", "               08:00AM >"},
        {"<None>", "02:00PM", "                 02:00PM"},
        {"07:00PM", "<None>", "07:00PM"},
        {"<None>", "<None>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeRangeText(c.start, c.end), c.expected) << c.start << " / " << c.end;
    // OvernightEndText appends " >" to a real time but leaves "<None>" untouched, so no marker
    // appears without a time.
    EXPECT_EQ(OvernightEndText("08:00AM"), "08:00AM >");
    EXPECT_EQ(OvernightEndText("<None>"), "<None>");
}

// Six blank cells (CellDay -1) come first, day 1 sits at index 6, and day 31 at 6 + 31 - 1 = 36.
// That is row 36 / 7 = 5, so a sixth row is shown, and every cell from index 37 on is hidden.
TEST(MonthPage, SaturdayFirstWith31DaysUsesSixRows)
{
    // March 2025 begins on a Saturday.
    CalendarState s = Calendar(2025, 2);
    const MonthPage page = BuildMonthPage(s);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(page[static_cast<std::size_t>(c)].CellDay, -1);
    EXPECT_EQ(page[6].CellDay, 1);
    EXPECT_EQ(page[6].CellWeekday, "Saturday");
    EXPECT_EQ(page[6].CellMonth, "MARCH");
    EXPECT_EQ(page[36].CellDay, 31);
    EXPECT_TRUE(page[36].Visible);
    EXPECT_FALSE(page[37].Visible);
    // Month name and year are joined by four spaces.
    EXPECT_EQ(MonthYearCaption(s), "March    2025");
}

// Starting at index 0, the 28 days fill exactly four rows, indices 0 to 27. Rows five and six are
// then hidden and have no day.
TEST(MonthPage, ShortFebruaryHidesTwoRows)
{
    // February 2026 begins on a Sunday and has 28 days.
    CalendarState s = Calendar(2026, 1);
    const MonthPage page = BuildMonthPage(s);
    EXPECT_EQ(page[0].CellDay, 1);
    EXPECT_EQ(page[27].CellDay, 28);
    for (std::size_t c = 28; c < page.size(); ++c) {
        EXPECT_FALSE(page[c].Visible);
        EXPECT_EQ(page[c].CellDay, -1);
    }
}

// January 1, 2025 is a Wednesday, so it lands at index 3 and the next day at index 4.
TEST(MonthPage, MarksAreDrawnByTheirKind)
{
    CalendarState s = Calendar(2025, 0);
    // Two distinct colours let each assertion tell the overnight colour from the background.
    s.Prefs.OVERNITECOL = 0x112233;
    s.Prefs.BACKGRNDCOL = 0xFFFFFE;
    TDayEntry& counted = s.DayEntryList[0]; // Wednesday, January 1
    counted.Overnight = true;
    counted.OvernightReason = "NN-Even Weekend";
    counted.OvernightStart = "07:00PM";
    counted.OvernightEnd = "08:00AM";
    counted.DayVisit = true;
    counted.DayVisitReason = "Lunch";
    counted.DayVisitStart = "10:00AM";
    counted.DayVisitEnd = "02:00PM";
    TDayEntry& remark = s.DayEntryList[1];
    remark.Overnight = true;
    remark.OvernightReason = "*Call";
    remark.DayVisit = true;
    remark.DayVisitReason = "*Note";

    const MonthPage page = BuildMonthPage(s);
    const DayCellView& a = page[3];
    EXPECT_EQ(a.CellDay, 1);
    EXPECT_EQ(a.CellColour, 0x112233u);
    // The label drops "Even " while keeping the "NN-" prefix, and CellOvernightReason keeps the
    // reason unchanged.
    EXPECT_EQ(a.OvernightLabel, "NN-Weekend");
    EXPECT_EQ(a.CellOvernightReason, "NN-Even Weekend");
    EXPECT_EQ(a.OvernightTimes, "07:00PM - 08:00AM >");
    EXPECT_TRUE(a.ShowVisitBar);
    EXPECT_EQ(a.VisitTimes, "10:00AM  -  02:00PM");

    const DayCellView& b = page[4];
    EXPECT_EQ(b.CellColour, 0xFFFFFEu); // a remark keeps the background
    EXPECT_EQ(b.OvernightLabel, "*Call");
    EXPECT_TRUE(b.HasDayVisit);
    // A reason starting with "*" is a remark: the cell keeps the background and no visit bar is
    // drawn, even though HasDayVisit is set.
    EXPECT_FALSE(b.ShowVisitBar);
    EXPECT_EQ(page[5].CellColour, 0xFFFFFEu);
}

// What a screen reader says of a cell: the date in words, then each mark with its reason, its no-nap and
// remark forms and its times spoken.
TEST(MonthPage, CellsInWords)
{
    struct Mark
    {
        const char* reason;
        const char* start;
        const char* end;
    };
    struct Case
    {
        int day; // of September 2026
        std::optional<Mark> overnight;
        std::optional<Mark> visit;
        const char* expected;
    };
    // The cases show the speaking rules. "Even " is dropped, "NN-" becomes ", no nap", and "*"
    // becomes "remark, not counted". An overnight reads "pickup"/"drop-off … the next day", while
    // a visit reads "from", "until" or "to". A blank reason adds nothing, and two marks are joined
    // by "; ".
    const Case cases[] = {
        {5, Mark{"Even Weekend", "06:00PM", "<None>"}, {}, "Saturday, September 5, 2026: overnight stay, Weekend, pickup 6:00 PM"},
        {9, {}, Mark{"Dinner", "05:00PM", "08:00PM"}, "Wednesday, September 9, 2026: day visit, Dinner, 5:00 PM to 8:00 PM"},
        {10, {}, {}, "Thursday, September 10, 2026: no visit"},
        {11, Mark{"NN-Holiday", "07:00PM", "08:00AM"}, {},
         "Friday, September 11, 2026: overnight stay, Holiday, no nap, pickup 7:00 PM, drop-off 8:00 AM the next day"},
        {12, Mark{"*Phone call", "<None>", "<None>"}, Mark{"NN-Lunch", "<None>", "01:00PM"},
         "Saturday, September 12, 2026: overnight remark, not counted, Phone call; day visit, Lunch, no nap, until 1:00 PM"},
        {13, {}, Mark{"*School play", "10:00AM", "<None>"},
         "Sunday, September 13, 2026: day visit remark, not counted, School play, from 10:00 AM"},
        {14, Mark{" ", "<None>", "<None>"}, {}, "Monday, September 14, 2026: overnight stay"},
    };
    CalendarState s = Calendar(2026, 8);
    for (const Case& c : cases) {
        // Entries run from the first day of the built calendar, so day d of its first month sits
        // at d - 1.
        TDayEntry& e = s.DayEntryList[static_cast<std::size_t>(c.day - 1)];
        if (c.overnight) {
            e.Overnight = true;
            e.OvernightReason = c.overnight->reason;
            e.OvernightStart = c.overnight->start;
            e.OvernightEnd = c.overnight->end;
        }
        if (c.visit) {
            e.DayVisit = true;
            e.DayVisitReason = c.visit->reason;
            e.DayVisitStart = c.visit->start;
            e.DayVisitEnd = c.visit->end;
        }
    }
    const MonthPage page = BuildMonthPage(s);
    for (const Case& c : cases) {
        // Cells are found by day, not by position, so the expectations hold wherever the month
        // starts.
        const auto cell = std::find_if(page.begin(), page.end(), [&](const DayCellView& v) { return v.CellDay == c.day; });
        ASSERT_NE(cell, page.end());
        EXPECT_EQ(DayCellWords(*cell), c.expected);
    }
    // A cell without a day has no words; a further sign adds its own.
    EXPECT_EQ(DayCellWords(page[0]), ""); // September 2026 begins on a Tuesday
    // With Tuesday first, day 1 is at index 2 and day 10 at 11.
    DayCellView signed10 = page[11];
    ASSERT_EQ(signed10.CellDay, 10);
    // A sign's second member is spoken after the cell's own words, joined by "; ".
    signed10.Signs.push_back({"x", "recorded as missed"});
    EXPECT_EQ(DayCellWords(signed10), "Thursday, September 10, 2026: no visit; recorded as missed");
    // SpokenTime splits off AM/PM with a space and drops a leading zero from the hour. Text not in
    // that form, like "noon", passes through unchanged.
    EXPECT_EQ(SpokenTime("12:30AM"), "12:30 AM");
    EXPECT_EQ(SpokenTime("noon"), "noon");
}

// The buttons start at the shown month: index 9 is December 2024, index 10 January 2025 and index
// 23 February 2026. YearOfMonth, indexed by zero-based month, keeps the first year's March (2024)
// rather than 2025.
TEST(MonthButtons, CaptionsFollowTheYearChange)
{
    CalendarState s = Calendar(2024, 2);
    const auto captions = LabelMonthButtons(s);
    EXPECT_EQ(captions[0], "2024  March");
    EXPECT_EQ(captions[9], "2024  December");
    EXPECT_EQ(captions[10], "2025  January");
    EXPECT_EQ(captions[12], "2025  March");
    EXPECT_EQ(captions[23], "2026  February");
    EXPECT_EQ(s.YearOfMonth[0], 2025);
    EXPECT_EQ(s.YearOfMonth[2], 2024);
}

// Months are numbered 1 to 24 from the starting month. Starting in March, month n has index (2 + n
// - 1) % 12, so n = 11 gives 0 (January). PrevMonth at 1 and NextMonth at 24 return false and stay
// put.
TEST(Navigation, WalksAllMonthsAndStopsAtBothEnds)
{
    CalendarState s = Calendar(2023, 2);
    ShowMonth(s, 1);
    EXPECT_FALSE(PrevMonth(s));
    EXPECT_EQ(s.ShownMonthNumber, 1);
    for (int n = 2; n <= 24; ++n) {
        ASSERT_TRUE(NextMonth(s));
        EXPECT_EQ(s.ShownMonthNumber, n);
        EXPECT_EQ(s.ShowingFirstYear, n <= 12);
        EXPECT_EQ(s.ShownMonthIndex, (2 + n - 1) % 12);
    }
    EXPECT_FALSE(NextMonth(s));
    EXPECT_EQ(s.ShownMonthNumber, 24);

    // From February of the first year to March of the second and back.
    ShowMonth(s, 12);
    EXPECT_EQ(MonthYearCaption(s), "February    2024");
    ASSERT_TRUE(NextMonth(s));
    EXPECT_EQ(s.ShownMonthNumber, 13);
    EXPECT_EQ(MonthYearCaption(s), "March    2024");
    EXPECT_EQ(BuildMonthPage(s)[5].CellDay, 1); // March 1, 2024 is a Friday
    ASSERT_TRUE(PrevMonth(s));
    EXPECT_TRUE(s.ShowingFirstYear);
    EXPECT_EQ(s.ShownMonthNumber, 12);
}

// Each n starts from a fresh copy of s, so the stepped and the direct paths never share state.
TEST(Navigation, ShowMonthMatchesStepping)
{
    CalendarState s = Calendar(2024, 9);
    for (int n = 1; n <= 24; ++n) {
        CalendarState stepped = s;
        ShowMonth(stepped, 1);
        for (int i = 1; i < n; ++i)
            NextMonth(stepped);
        CalendarState direct = s;
        ShowMonth(direct, n);
        EXPECT_EQ(direct.ShownMonthIndex, stepped.ShownMonthIndex) << n;
        EXPECT_EQ(direct.ShowingFirstYear, stepped.ShowingFirstYear) << n;
        EXPECT_EQ(MonthYearCaption(direct), MonthYearCaption(stepped)) << n;
    }
}

} // namespace
} // namespace hs
