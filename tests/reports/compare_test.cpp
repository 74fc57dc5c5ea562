#include "reports/compare_page.h"
#include "reports/plan_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hs;

// Calendars from Monday 1 January 2024: day 3 is Thursday 4 January, day 366 is 1 January 2025.
CalendarState Plan(int startYear = 2024, int startMonth = 0)
{
    CalendarState s;
    s.BuildCalendar(startYear, startMonth);
    return s;
}

void Night(CalendarState& s, int day, const char* pickup, const char* dropoff, const char* reason = "Weekend")
{
    TDayEntry& e = s.DayEntryList[static_cast<std::size_t>(day)];
    e.Overnight = true;
    e.OvernightReason = reason;
    e.OvernightStart = pickup;
    e.OvernightEnd = dropoff;
}

void Visit(CalendarState& s, int day, const char* pickup, const char* dropoff, const char* reason = "Lunch")
{
    TDayEntry& e = s.DayEntryList[static_cast<std::size_t>(day)];
    e.DayVisit = true;
    e.DayVisitReason = reason;
    e.DayVisitStart = pickup;
    e.DayVisitEnd = dropoff;
}

// The current plan: Friday 07:00PM to Sunday 05:00PM and a lunch visit on Wednesday the 10th. The proposal:
// the same weekend from Thursday, no lunch, a remark where the current plan has nothing, and a visit in the
// second year.
TEST(PlanComparison, DifferencesAndDaysMarkedDifferently)
{
    CalendarState a = Plan();
    a.ClientName = "Current";
    Night(a, 4, "07:00PM", "<None>");
    Night(a, 5, "<None>", "05:00PM");
    Visit(a, 9, "11:00AM", "01:00PM");
    CalendarState b = Plan();
    b.ClientName = "Proposal";
    Night(b, 3, "07:00PM", "<None>");
    Night(b, 4, "<None>", "<None>");
    Night(b, 5, "<None>", "05:00PM");
    Night(b, 20, "07:00PM", "09:00AM", "*Perhaps");
    Visit(b, 400, "09:00AM", "05:00PM");
    ASSERT_TRUE(CoverSameMonths(a, b));

    const PlanComparison c = ComparePlans(a, b, false);
    // First year: a 46-hour stay and a 2-hour visit against one of 70 hours.
    const MethodDifference& first = c.DifferenceIn(CareTimePeriod::FirstYear);
    EXPECT_EQ(first,
              (MethodDifference{.Days = 0,
                                .Overnights = 1,
                                .Arizona = 300 - 200,
                                .Tennessee = 3 - 2,
                                .Virginia = 250 - 150,
                                .UkNights = 1,
                                .HoursSharePoints = ShareTenths(70 * 60, 366) - ShareTenths(48 * 60, 366)}));
    const MethodDifference& second = c.DifferenceIn(CareTimePeriod::SecondYear);
    EXPECT_EQ(second.Overnights, 0);
    EXPECT_EQ(second.Arizona, 50);
    EXPECT_EQ(second.HoursSharePoints, ShareTenths(480, 365));
    const MethodDifference& both = c.DifferenceIn(CareTimePeriod::BothYears);
    EXPECT_EQ(both.Arizona, first.Arizona + second.Arizona);
    EXPECT_EQ(both.Overnights, 1);

    // The remark counts for nothing, so day 20 is no difference.
    ASSERT_EQ(c.Days.size(), 3u);
    EXPECT_EQ(c.Days[0], (DayDifference{3, 2024, 1, 4, {false, false}, {true, false}}));
    EXPECT_EQ(c.Days[1], (DayDifference{9, 2024, 1, 10, {false, true}, {false, false}}));
    EXPECT_EQ(c.Days[2], (DayDifference{400, 2025, 2, 4, {false, false}, {false, true}}));
    EXPECT_EQ(IsoDateText(c.Days[2]), "2025-02-04");
    EXPECT_EQ(DayMarksText({true, true}), "Overnight and day visit");

    // The page of the first year lists only that year's days and names both files.
    const ComparePageInput in =
        ComparePageInputOf(a, b, c, CareTimePeriod::FirstYear, "Current", "Proposal", "Generated");
    EXPECT_EQ(in.Title, "Comparing Current (current plan) with Proposal (proposal)");
    ASSERT_EQ(in.Days.size(), 2u);
    EXPECT_EQ(in.Days[0], (std::vector<std::string>{"Thu Jan 4, 2024", "Nothing", "Overnight"}));
    ASSERT_EQ(in.Methods.size(), 7u);
    EXPECT_EQ(in.Methods[2], (std::vector<std::string>{"Arizona days", "2", "3", "+1"}));
    ASSERT_EQ(in.Thresholds.size(), 1u);
    ASSERT_EQ(in.Thresholds[0].Rows.size(), 9u);
    EXPECT_EQ(in.Thresholds[0].Rows[1],
              (std::vector<std::string>{"UK 104 nights (from 104 nights: a reduction of 2/7)",
                                        "Not met: 102 more nights reach it", "Not met: 101 more nights reach it"}));
    // Whose time, and no word on assumptions where both plans assume the same.
    EXPECT_EQ(in.Whose, "Time with Non-Custodial");
    EXPECT_TRUE(in.AssumptionsDiffer.empty());

    // Both years: each year's thresholds under its heading, for the printed page.
    const ComparePageInput years =
        ComparePageInputOf(a, b, c, CareTimePeriod::BothYears, "Current", "Proposal", "");
    ASSERT_EQ(years.Thresholds.size(), 2u);
    EXPECT_EQ(years.Thresholds[0].Heading, "First year: January 2024 through December 2024");
    EXPECT_EQ(years.Thresholds[1].Heading, "Second year: January 2025 through December 2025");
    EXPECT_EQ(years.Thresholds[1].Rows.size(), 9u);
}

TEST(PlanComparison, OnlyCalendarsOfTheSameMonthsCompare)
{
    const CalendarState a = Plan(2024, 0);
    EXPECT_TRUE(CoverSameMonths(a, Plan(2024, 0)));
    EXPECT_FALSE(CoverSameMonths(a, Plan(2025, 0)));
    EXPECT_FALSE(CoverSameMonths(a, Plan(2024, 1)));
    EXPECT_FALSE(CoverSameMonths(a, CalendarState()));
    EXPECT_EQ(SignedPointsText(-32), "-3.2");
    EXPECT_EQ(SignedPointsText(5), "+0.5");
    EXPECT_EQ(SignedAmountText(0), "0");
    EXPECT_EQ(SignedAmountText(-50), "-0.5");
}

} // namespace
