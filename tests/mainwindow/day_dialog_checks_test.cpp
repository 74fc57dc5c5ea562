/*
 * Tests the one-day dialog checks. CheckDayVisitTimes is called directly and returns a result code
 * for a pickup and dropoff pair. OneDayOkChecks runs against a CalendarState built for January
 * 2025, with a ScriptedPrompter that records every prompt and hands out queued answers. The
 * fixture writes overnights straight into neighbouring days to test overlap refusals and the
 * Yes/No questions. The tests also check when HourlyReportStale is set.
 */
#include "core/day_dialog_checks.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

TEST(CheckDayVisitTimes, Results)
{
    // Result codes in the table: 0 means accepted, including when both times are <None>. 1 means
    // the start is not earlier than the end. 2 means the visit is no longer than the nap. 3 means
    // exactly one time is <None>.
    struct Case
    {
        const char* start;
        const char* end;
        bool noNap;
        int napMinutes;
        int expected;
    };
    // Worked case: 01:00PM to 02:00PM spans 60 minutes, which is not more than 60 nap minutes, so
    // the result is 2. Ending one minute later, or setting noNap, gives 0. The 12:30AM and 12:00PM
    // rows show that 12 counts as the start of its half-day.
    const Case cases[] = {
        {"<None>", "<None>", false, 0, 0},   {"09:00AM", "<None>", false, 0, 3},
        {"<None>", "09:00AM", false, 0, 3},  {"09:00AM", "09:00AM", false, 0, 1},
        {"02:00PM", "01:00PM", true, 0, 1},  {"01:00PM", "02:00PM", false, 60, 2},
        {"01:00PM", "02:00PM", true, 60, 0}, {"01:00PM", "02:01PM", false, 60, 0},
        {"12:30AM", "01:00AM", false, 0, 0}, {"12:00PM", "12:30PM", false, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDayVisitTimes(c.start, c.end, c.noNap, c.napMinutes), c.expected)
            << c.start << " " << c.end << " " << c.noNap;
}

class OneDayOk : public ::testing::Test
{
protected:
    // The report is marked fresh here so each test can see whether a check stales it.
    void SetUp() override
    {
        s.BuildCalendar(2025, 0);
        s.HourlyReportStale = false;
    }
    // An overnight input for one day index. The rows in StaleRulesAndRemarks compare
    // RememberedReason with Reason when deciding whether the report goes stale.
    OneDayOkInput Overnight(std::size_t day, const char* start, const char* end)
    {
        OneDayOkInput in;
        in.OvernightMode = true;
        in.Reason = "Stay";
        in.RememberedReason = " ";
        in.Start = start;
        in.End = end;
        in.DayCursor = day;
        return in;
    }
    // Writes an overnight straight into the day list without any check, to act as the neighbour of
    // the day under test.
    void MarkOvernight(std::size_t day, const char* reason, const char* start, const char* end)
    {
        TDayEntry& e = s.DayEntryList[day];
        e.Overnight = true;
        e.OvernightReason = reason;
        e.OvernightStart = start;
        e.OvernightEnd = end;
    }
    CalendarState s;
    ScriptedPrompter p;
};

// Day 9 ends at 07:00PM, after day 10 starts at 06:00PM, so the check refuses with an Error-kind
// prompt.
TEST_F(OneDayOk, YesterdaysDropoffAfterTodaysPickupIsRefused)
{
    MarkOvernight(9, "Stay", "07:00PM", "07:00PM");
    OneDayOkInput in = Overnight(10, "06:00PM", "08:00AM");
    EXPECT_FALSE(OneDayOkChecks(s, in, p));
    EXPECT_EQ(p.LastText(),
              "Yesterdays end time overlaps todays start time.\n\rThis error must be corrected.");
    EXPECT_EQ(p.records.back().kind, PromptKind::Error);

    // Against a remark nothing is checked.
    s.DayEntryList[9].OvernightReason = "*Stay";
    p.records.clear();
    EXPECT_TRUE(OneDayOkChecks(s, in, p));
    EXPECT_TRUE(p.records.empty());
}

TEST_F(OneDayOk, TomorrowsPickupBeforeTodaysDropoffIsRefused)
{
    MarkOvernight(11, "Stay", "07:00AM", "08:00AM");
    OneDayOkInput in = Overnight(10, "06:00PM", "08:00AM");
    EXPECT_FALSE(OneDayOkChecks(s, in, p));
    EXPECT_EQ(p.LastText(),
              "Todays end time overlaps tomorrows start time.\n\rThis error must be corrected.");
}

TEST_F(OneDayOk, OneSidedTimesAskFirst)
{
    // Each neighbour has only the time on the far side of day 10, so the overlap is uncertain.
    // Instead of refusing, the check asks a Yes/No question for each neighbour in order: yesterday
    // first, then tomorrow. A final No refuses the day.
    MarkOvernight(9, "Stay", "07:00PM", "<None>");
    MarkOvernight(11, "Stay", "<None>", "08:00AM");
    OneDayOkInput in = Overnight(10, "06:00PM", "08:00AM");
    p.QueueAnswer(BtnYes);
    p.QueueAnswer(BtnNo);
    EXPECT_FALSE(OneDayOkChecks(s, in, p));
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0].text, "Todays start time might overlap yesterdays\n\rend time.  Continue anyway?");
    EXPECT_EQ(p.records[1].text, "Todays end time might overlap tomorrows\n\rstart time.  Continue anyway?");
    EXPECT_EQ(p.records[1].buttons, static_cast<unsigned>(BtnYes | BtnNo));

    // Two Yes answers get past both questions and the day is accepted.
    p.QueueAnswer(BtnYes);
    p.QueueAnswer(BtnYes);
    EXPECT_TRUE(OneDayOkChecks(s, in, p));
}

// Index 0 has no earlier day in the list, so only the next day is compared.
TEST_F(OneDayOk, TheFirstDayIsCheckedAgainstTheNext)
{
    MarkOvernight(1, "Stay", "07:00AM", "08:00AM");
    OneDayOkInput in = Overnight(0, "06:00PM", "08:00AM");
    EXPECT_FALSE(OneDayOkChecks(s, in, p));
    EXPECT_EQ(p.LastText(),
              "Todays end time overlaps tomorrows start time.\n\rThis error must be corrected.");
}

TEST_F(OneDayOk, StaleRulesAndRemarks)
{
    // An accepted overnight leaves the report fresh unless TimesTouched is set.
    OneDayOkInput in = Overnight(10, "06:00PM", "08:00AM");
    EXPECT_TRUE(OneDayOkChecks(s, in, p));
    EXPECT_FALSE(s.HourlyReportStale);
    in.TimesTouched = true;
    EXPECT_TRUE(OneDayOkChecks(s, in, p));
    EXPECT_TRUE(s.HourlyReportStale);

    // A day visit remark is accepted with any times; the switch from a counted reason stales the report.
    s.HourlyReportStale = false;
    OneDayOkInput dv;
    dv.OvernightMode = false;
    dv.Reason = "*Call";
    dv.RememberedReason = "Lunch";
    dv.Start = "05:00PM";
    dv.End = "<None>";
    dv.DayCursor = 3;
    EXPECT_TRUE(OneDayOkChecks(s, dv, p));
    EXPECT_TRUE(s.HourlyReportStale);

    // An empty reason is accepted and stored back as a single space.
    OneDayOkInput empty = Overnight(20, "<None>", "<None>");
    empty.Reason.clear();
    EXPECT_TRUE(OneDayOkChecks(s, empty, p));
    EXPECT_EQ(empty.Reason, " ");
}

TEST_F(OneDayOk, DayVisitTimesAreChecked)
{
    // SyncMinutes runs after NAPTIME is set so the 01:00 nap is used as 60 minutes. With that, the
    // 01:00PM–02:00PM row fails with code 2.
    s.Prefs.NAPTIME = "01:00";
    s.Prefs.SyncMinutes();
    OneDayOkInput dv;
    dv.OvernightMode = false;
    dv.Reason = "Lunch";
    dv.RememberedReason = " ";
    dv.DayCursor = 3;
    struct Case
    {
        const char* start;
        const char* end;
        int result;
    };
    for (const Case& c :
         {Case{"09:00AM", "09:00AM", 1}, Case{"01:00PM", "02:00PM", 2}, Case{"01:00PM", "<None>", 3}}) {
        dv.Start = c.start;
        dv.End = c.end;
        // The prompter is not cleared, so LastText is the message of this row's failure. It must
        // match DayVisitTimesMessage for the expected code.
        EXPECT_FALSE(OneDayOkChecks(s, dv, p));
        EXPECT_EQ(p.LastText(), DayVisitTimesMessage(c.result));
    }
    // With NoNap, the same 60-minute visit is accepted.
    dv.NoNap = true;
    dv.Start = "01:00PM";
    dv.End = "02:00PM";
    EXPECT_TRUE(OneDayOkChecks(s, dv, p));
    EXPECT_EQ(std::string(DayVisitTimesMessage(1)),
              "Error!  When entering day visit times, the \n\rPickup time must be earlier than the Dropoff "
              "Time.\n\rPlease try again.");
}

} // namespace
} // namespace hs
