/*
 * Pins the text form of percentages, the per-year totals that RecountTotals writes into Counters,
 * and the heading cut made by CounterHeadingText. Counters are read only after RecountTotals,
 * which each test calls after marking DayEntryList entries directly. A March 2023 start gives a
 * 366-day first year and a 365-day second year, so one count can show a different percent in each
 * year.
 */
#include "core/calendar_state.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentText, RoundsOnTheSecondDecimalOfTheTruncatedValue)
{
    const struct
    {
        int count;
        int days;
        const char* text;
    } cases[] = {
        {100, 365, "27.4%"}, {0, 365, "00.0%"},   {20, 365, "05.5%"},  {365, 365, "100.0%"},
        {183, 366, "50.0%"}, {183, 365, "50.1%"}, {4449, 100000, "04.4%"}, {445, 10000, "04.5%"},
        {9995, 10000, "100.0%"}, {1, 730, "00.1%"}, {0, 0, "00.0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::PercentText(c.count, c.days), c.text) << c.count << "/" << c.days;
}

TEST(CountTotals, CountsEachYearAndSkipsRemarks)
{
    hs::CalendarState s;
    s.BuildCalendar(2023, 2); // 366 days in the first year, 365 in the second
    auto mark = [&](std::size_t i, bool overnight, const char* reason) {
        auto& e = s.DayEntryList[i];
        if (overnight) {
            e.Overnight = true;
            e.OvernightReason = reason;
        } else {
            e.DayVisit = true;
            e.DayVisitReason = reason;
        }
    };
    mark(0, true, "Weekend");
    mark(0, false, "Lunch"); // both marks on one day count once in each row
    mark(1, true, "*remark");
    mark(2, false, "*remark");
    mark(3, true, "");
    mark(s.SecondYearStart, true, "NN-Weekend");
    s.RecountTotals();

    const auto& c = s.Counters;
    EXPECT_EQ(c.FirstYear.Days, 366);
    // Days 0 and 3 count, the empty reason included, while day 1 is skipped because its reason
    // starts with "*".
    EXPECT_EQ(c.FirstYear.Overnights, 2);
    EXPECT_EQ(c.FirstYear.DayVisits, 1);
    // 366 days less the 2 counted overnights.
    EXPECT_EQ(c.FirstYear.CustodialOvernights, 364);
    EXPECT_EQ(c.SecondYear.Days, 365);
    EXPECT_EQ(c.SecondYear.Overnights, 1);
    // 366 + 365 = 731.
    EXPECT_EQ(c.BothYears.Days, 731);
    EXPECT_EQ(c.BothYears.Overnights, 3);
    EXPECT_EQ(c.BothYears.CustodialDays, 730);
    EXPECT_EQ(c.BothYears.OvernightsText, "3");
    EXPECT_EQ(c.BothYears.CustodialDaysText, "730");
    // One day visit out of 731 days is 0.1368%, cut to 0.13 and shown as "00.1%".
    EXPECT_EQ(c.BothYears.DayVisitsPercent, "00.1%");

    s.DayEntryList[1].OvernightReason = "remark"; // without the "*" it counts
    s.RecountTotals();
    EXPECT_EQ(s.Counters.FirstYear.Overnights, 3);
}

TEST(CountTotals, HalfOfEachYearDividesByItsOwnDays)
{
    hs::CalendarState s;
    s.BuildCalendar(2023, 2);
    for (std::size_t i = 0; i < 183; ++i) {
        s.DayEntryList[i].Overnight = true;
        s.DayEntryList[s.SecondYearStart + i].Overnight = true;
    }
    s.RecountTotals();
    // 183 of 366 is exactly 50%, while the same 183 of 365 is 50.136%, shown as "50.1%".
    EXPECT_EQ(s.Counters.FirstYear.OvernightsPercent, "50.0%");
    EXPECT_EQ(s.Counters.SecondYear.OvernightsPercent, "50.1%");
    // The remaining 182 of 365 days is 49.86%, shown as "49.9%".
    EXPECT_EQ(s.Counters.SecondYear.CustodialOvernightsPercent, "49.9%");
}

TEST(CounterHeadingText, CutsOnlyNamesLongerThanTheDefaultTitle)
{
    // Names of up to 13 characters, such as "Grandmother's", stay whole; a longer name keeps its
    // first 12 characters and gets "...".
    EXPECT_EQ(hs::CounterHeadingText("Custodial"), "Custodial");
    EXPECT_EQ(hs::CounterHeadingText("0123456789"), "0123456789");
    EXPECT_EQ(hs::CounterHeadingText("Grandmother"), "Grandmother");
    EXPECT_EQ(hs::CounterHeadingText("Non-Custodial"), "Non-Custodial");
    EXPECT_EQ(hs::CounterHeadingText("Grandmother's"), "Grandmother's");
    EXPECT_EQ(hs::CounterHeadingText("Grandmother's!"), "Grandmother'...");
    EXPECT_EQ(hs::CounterHeadingText("Secondary Care Giver and more"), "Secondary Ca...");
}

} // namespace
