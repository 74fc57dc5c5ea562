#include "core/month_page.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

CalendarState Calendar(int year, int month0)
{
    CalendarState s;
    s.BuildCalendar(year, month0);
    s.ShownMonthIndex = month0;
    LabelMonthButtons(s);
    return s;
}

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
    EXPECT_EQ(OvernightEndText("08:00AM"), "08:00AM >");
    EXPECT_EQ(OvernightEndText("<None>"), "<None>");
}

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
    EXPECT_EQ(MonthYearCaption(s), "March    2025");
}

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

TEST(MonthPage, MarksAreDrawnByTheirKind)
{
    CalendarState s = Calendar(2025, 0);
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
    EXPECT_EQ(a.OvernightLabel, "NN-Weekend");
    EXPECT_EQ(a.CellOvernightReason, "NN-Even Weekend");
    EXPECT_EQ(a.OvernightTimes, "07:00PM - 08:00AM >");
    EXPECT_TRUE(a.ShowVisitBar);
    EXPECT_EQ(a.VisitTimes, "10:00AM  -  02:00PM");

    const DayCellView& b = page[4];
    EXPECT_EQ(b.CellColour, 0xFFFFFEu); // a remark keeps the background
    EXPECT_EQ(b.OvernightLabel, "*Call");
    EXPECT_TRUE(b.HasDayVisit);
    EXPECT_FALSE(b.ShowVisitBar);
    EXPECT_EQ(page[5].CellColour, 0xFFFFFEu);
}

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
