/*
 * Drives the find logic without windows: FindWalk tests one day of DayEntryList per Step call, and
 * ScanExtendedOvernights looks for timed overnights on consecutive days. A search is Start, which
 * asks through the ScriptedPrompter whether to restart once EndReached is set, then Step until it
 * returns anything but Continue. FindWalk keeps its position, end flag and stop request between
 * searches and moves the shown month held in CalendarState, so SetUp resets it and tests chain
 * searches on purpose. The scan takes its question box and month display as callbacks, which
 * ScanFixture records and answers from a queue.
 */
#include "core/find_logic.h"

#include <gtest/gtest.h>

namespace {

using hs::FindIn;
using hs::FindWalk;

struct FindFixture : ::testing::Test
{
    hs::CalendarState s;
    hs::ScriptedPrompter prompter;
    FindWalk walk;

    void SetUp() override
    {
        // A January 2024 start, so the list runs from 1 January 2024 to 31 December 2025.
        s.BuildCalendar(2024, 0);
        walk.Reset();
    }
    // Takes a one-based month and passes the zero-based month that PositionOf expects; the date
    // must lie inside the calendar, since the result is dereferenced.
    std::size_t Pos(int year, int month, int day) { return *s.PositionOf(year, month - 1, day); }
    void Overnight(std::size_t at, const char* reason)
    {
        s.DayEntryList[at].Overnight = true;
        s.DayEntryList[at].OvernightReason = reason;
    }
    // Runs the ticks of one search; the days tested on the way.
    FindWalk::Tick Run(std::string_view text, bool matchCase = false, FindIn in = FindIn::Both,
                       int* ticks = nullptr)
    {
        int n = 0;
        for (;;) {
            ++n;
            const FindWalk::Tick t = walk.Step(s, text, matchCase, in);
            // Any tick other than Continue ends the search, and ticks then holds the number of
            // Step calls including that last one.
            if (t != FindWalk::Tick::Continue) {
                if (ticks)
                    *ticks = n;
                return t;
            }
        }
    }
};

TEST(TestDayForText, CaseAndSearchIn)
{
    hs::TDayEntry d;
    d.OvernightReason = "Weekend";
    d.DayVisitReason = "Lunch week";
    const struct
    {
        const char* text;
        bool matchCase;
        FindIn in;
        bool overnight;
        bool dayVisit;
    } cases[] = {
        {"week", false, FindIn::Both, true, true},       {"week", true, FindIn::Both, false, true},
        {"Week", true, FindIn::Both, true, false},       {"WEEK", false, FindIn::Overnights, true, false},
        {"week", false, FindIn::DayVisits, false, true}, {"lunch", false, FindIn::Overnights, false, false},
        {"", false, FindIn::Both, false, false}, // an empty text never matches
    };
    // Matching looks for the text anywhere in each reason; "week" with Match Case misses "Weekend"
    // but hits "Lunch week", and FindIn limits which reason is looked at.
    for (const auto& c : cases) {
        const hs::FindMatch m = hs::TestDayForText(d, c.text, c.matchCase, c.in);
        EXPECT_EQ(m.Overnight, c.overnight) << c.text << " " << c.matchCase;
        EXPECT_EQ(m.DayVisit, c.dayVisit) << c.text << " " << c.matchCase;
    }
    EXPECT_EQ(hs::FoundText({true, true}), "Found in Overnight and DayVisit:");
    EXPECT_EQ(hs::FoundText({true, false}), "Found in Overnight:");
    EXPECT_EQ(hs::FoundText({false, true}), "Found in Day Visit:");
}

TEST_F(FindFixture, FindsDayByDayAndShowsTheFoundMonth)
{
    Overnight(Pos(2024, 3, 5), "Spring Weekend");
    Overnight(Pos(2025, 2, 1), "weekend");                            // second year, only without Match Case
    s.DayEntryList[Pos(2024, 7, 1)].DayVisitReason = "Weekend lunch"; // reasons count whatever the flags

    ASSERT_TRUE(walk.Start(s, prompter));
    int ticks = 0;
    ASSERT_EQ(Run("Weekend", true, FindIn::Both, &ticks), FindWalk::Tick::Found);
    // 31 January days, 29 February days in 2024 and 5 March days make 65 ticks.
    EXPECT_EQ(ticks, 31 + 29 + 5); // one day per tick
    EXPECT_EQ(walk.MonthTextual(s), "March 5, 2024");
    EXPECT_EQ(walk.FindMonthNumber, 3);
    EXPECT_EQ(s.ShownMonthIndex, 2);
    EXPECT_TRUE(s.ShowingFirstYear);
    // (65 - 1) % 20 = 4.
    EXPECT_EQ(walk.AnimationStep, (ticks - 1) % 20);
    EXPECT_FALSE(walk.Searching);

    // The next Start carries on after 5 March instead of going back to the head.
    ASSERT_TRUE(walk.Start(s, prompter));
    ASSERT_EQ(Run("Weekend", true), FindWalk::Tick::Found);
    EXPECT_EQ(walk.MonthTextual(s), "July 1, 2024");
    // The July day matched on its day-visit reason alone, although DayVisit is false on that day.
    EXPECT_TRUE(walk.LastMatch.DayVisit);
    EXPECT_FALSE(walk.LastMatch.Overnight);

    // With Match Case the lower-case reason is passed by.
    ASSERT_TRUE(walk.Start(s, prompter));
    // Only the lower-case "weekend" on 1 February 2025 is left, and Match Case passes it by.
    EXPECT_EQ(Run("Weekend", true), FindWalk::Tick::NotFound);
    EXPECT_TRUE(walk.EndReached);
    // The walk passed into the second year, but the page goes back to July 2024, shown before it.
    EXPECT_TRUE(s.ShowingFirstYear);
    EXPECT_EQ(s.ShownMonthIndex, 6);
    EXPECT_EQ(s.ShownMonthNumber, 7);
    EXPECT_TRUE(prompter.records.empty()) << "the dialog shows the not-found message";
    EXPECT_EQ(hs::NotFoundMessage("Weekend"), "String \"Weekend\" not found.");

    // A new text starts at the head again, and finds the second-year day without Match Case.
    walk.TextChanged();
    // TextChanged moves the search back to the head; EndReached is cleared by hand here so Start
    // asks no question.
    walk.EndReached = false;
    ASSERT_TRUE(walk.Start(s, prompter));
    // The three finds come in list order: 5 March, 1 July, then 1 February 2025.
    ASSERT_EQ(Run("weekend"), FindWalk::Tick::Found);
    ASSERT_TRUE(walk.Start(s, prompter));
    ASSERT_EQ(Run("weekend"), FindWalk::Tick::Found);
    ASSERT_TRUE(walk.Start(s, prompter));
    ASSERT_EQ(Run("weekend"), FindWalk::Tick::Found);
    EXPECT_EQ(walk.MonthTextual(s), "February 1, 2025");
    // FindMonthNumber and ShownMonthNumber count 1 to 24 across both years, so February of the
    // second year is 14, while ShownMonthIndex is the zero-based month within the shown year.
    EXPECT_EQ(walk.FindMonthNumber, 14);
    EXPECT_EQ(s.ShownMonthIndex, 1);
    EXPECT_EQ(s.ShownMonthNumber, 14);
    EXPECT_FALSE(s.ShowingFirstYear);
}

TEST_F(FindFixture, EndOfCalendarAsksAndRestarts)
{
    Overnight(Pos(2024, 1, 3), "Weekend");
    ASSERT_TRUE(walk.Start(s, prompter));
    ASSERT_EQ(Run("Weekend"), FindWalk::Tick::Found);
    ASSERT_TRUE(walk.Start(s, prompter));
    ASSERT_EQ(Run("Weekend"), FindWalk::Tick::NotFound);
    ASSERT_TRUE(walk.EndReached);

    // No: nothing happens, and the next click starts at the head without asking.
    prompter.QueueAnswer(hs::BtnNo);
    // Answering No makes Start return false and clears EndReached instead of starting a search.
    EXPECT_FALSE(walk.Start(s, prompter));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text, "Encountered the end of the Calendar.\n\rSearch Calendar again?");
    EXPECT_EQ(prompter.records[0].kind, hs::PromptKind::Confirmation);
    EXPECT_FALSE(walk.EndReached);
    // EndReached is clear now, so no second question is recorded and the walk starts at index 0.
    ASSERT_TRUE(walk.Start(s, prompter));
    EXPECT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(*walk.FindPosition, 0u);

    // Yes: the search begins again at the first day.
    walk.EndReached = true;
    // The position is put on the last day to show that Yes moves it back to 0.
    walk.FindPosition = s.DayEntryList.size() - 1;
    prompter.QueueAnswer(hs::BtnYes);
    ASSERT_TRUE(walk.Start(s, prompter));
    EXPECT_EQ(*walk.FindPosition, 0u);
    EXPECT_EQ(walk.FindMonthNumber, 1);
    ASSERT_EQ(Run("Weekend"), FindWalk::Tick::Found);
    EXPECT_EQ(walk.MonthTextual(s), "January 3, 2024");
}

TEST_F(FindFixture, MatchOnTheLastDaySetsEndReached)
{
    // Index 730, 31 December 2025.
    Overnight(s.DayEntryList.size() - 1, "New Year's Eve");
    ASSERT_TRUE(walk.Start(s, prompter));
    ASSERT_EQ(Run("eve"), FindWalk::Tick::Found);
    EXPECT_EQ(walk.MonthTextual(s), "December 31, 2025");
    EXPECT_EQ(walk.FindMonthNumber, 24);
    // EndReached is set on a find as well, so the next Start would ask the end-of-calendar
    // question.
    EXPECT_TRUE(walk.EndReached);
}

TEST_F(FindFixture, StopRequestEndsTheSearchAtTheNextTick)
{
    ASSERT_TRUE(walk.Start(s, prompter));
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(walk.Step(s, "nothing", false, FindIn::Both), FindWalk::Tick::Continue);
    // The request is seen only by the next Step, which returns Stopped and clears the flag.
    walk.StopRequested = true;
    EXPECT_EQ(walk.Step(s, "nothing", false, FindIn::Both), FindWalk::Tick::Stopped);
    EXPECT_FALSE(walk.Searching);
    EXPECT_FALSE(walk.StopRequested);
    EXPECT_FALSE(walk.EndReached);
}

// A search that ends without a find shows the month shown when it started, however far it walked; a new
// text then starts without the end-of-calendar question.
TEST_F(FindFixture, SearchWithoutAFindRestoresTheShownMonth)
{
    const struct
    {
        const char* name;
        int shownNumber; // the calendar month shown before the search
        int steps;       // ticks before "Exit Search"; -1: to the end
        FindWalk::Tick end;
    } cases[] = {
        {"not found", 3, -1, FindWalk::Tick::NotFound},
        {"stopped in the second year", 14, 400, FindWalk::Tick::Stopped},
        {"stopped in the first year", 5, 20, FindWalk::Tick::Stopped},
    };
    for (const auto& c : cases) {
        s.ShownMonthNumber = c.shownNumber;
        s.ShowingFirstYear = c.shownNumber <= 12;
        // Month number 14 gives index 1 in the second year, and 3 gives index 2 in the first.
        s.ShownMonthIndex = (c.shownNumber - 1) % 12;
        walk.Reset();
        ASSERT_TRUE(walk.Start(s, prompter)) << c.name;
        FindWalk::Tick t = FindWalk::Tick::Continue;
        for (int i = 0; t == FindWalk::Tick::Continue; ++i) {
            // With steps at -1, i never equals it and the walk runs to NotFound; otherwise the
            // stop is set before the call after that many ticks, and 400 ticks from 1 January 2024
            // is past day 366, in February 2025.
            if (i == c.steps)
                walk.StopRequested = true;
            t = walk.Step(s, "nothing", false, FindIn::Both);
        }
        EXPECT_EQ(t, c.end) << c.name;
        EXPECT_EQ(s.ShownMonthNumber, c.shownNumber) << c.name;
        EXPECT_EQ(s.ShowingFirstYear, c.shownNumber <= 12) << c.name;
        EXPECT_EQ(s.ShownMonthIndex, (c.shownNumber - 1) % 12) << c.name;
    }

    // After the failed search a new text starts at the head, without asking.
    ASSERT_TRUE(walk.Start(s, prompter));
    ASSERT_EQ(Run("nothing"), FindWalk::Tick::NotFound);
    // TextChanged after the failed search lets Start begin at index 0 without the question.
    walk.TextChanged();
    ASSERT_TRUE(walk.Start(s, prompter));
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_EQ(*walk.FindPosition, 0u);

    // A search cut off with its window shows the month from before it as well.
    s.ShownMonthNumber = 2;
    s.ShowingFirstYear = true;
    s.ShownMonthIndex = 1;
    walk.Reset();
    ASSERT_TRUE(walk.Start(s, prompter));
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(walk.Step(s, "nothing", false, FindIn::Both), FindWalk::Tick::Continue);
    // Abandon ends the walk at once, with no Stopped tick, and still puts back the month shown
    // before.
    walk.Abandon(s);
    EXPECT_FALSE(walk.Searching);
    EXPECT_EQ(s.ShownMonthNumber, 2);
    EXPECT_TRUE(s.ShowingFirstYear);
}

// The scan for extended overnights.
struct ScanFixture : FindFixture
{
    // The three texts of each question: a heading line and one line for each day of the pair.
    std::vector<std::vector<std::string>> asked;
    // Month numbers given to the display callback, in order.
    std::vector<int> shown;
    std::deque<hs::PromptButton> answers;

    hs::ScanResult Scan()
    {
        return hs::ScanExtendedOvernights(
            s, prompter,
            [this](std::string_view a, std::string_view b, std::string_view c) {
                asked.push_back({std::string(a), std::string(b), std::string(c)});
                // Each question takes the next queued answer, so a test queues one button for
                // every question it expects.
                const hs::PromptButton r = answers.front();
                answers.pop_front();
                return r;
            },
            [this](int m) { shown.push_back(m); });
    }
    void Stay(std::size_t at, const char* reason, const char* start, const char* end)
    {
        Overnight(at, reason);
        s.DayEntryList[at].OvernightStart = start;
        s.DayEntryList[at].OvernightEnd = end;
    }
};

TEST_F(ScanFixture, YesClearsTheTwoTimesBetweenAPair)
{
    const std::size_t a = Pos(2024, 1, 31);
    Stay(a, "Weekend", "07:00PM", "08:00AM");
    Stay(a + 1, "Weekend", "08:00AM", "07:00PM");
    answers = {hs::BtnYes};
    const hs::ScanResult r = Scan();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              (std::vector<std::string>{"Possible Extended Overnight found at:",
                                        "January 31, Reason:  Weekend", "February 1, Reason:  Weekend"}));
    // The pair's month is passed to the display callback twice for this one converted pair.
    EXPECT_EQ(shown, (std::vector<int>{1, 1}));
    const hs::TDayEntry& d = s.DayEntryList[a];
    const hs::TDayEntry& n = s.DayEntryList[a + 1];
    EXPECT_EQ(d.OvernightStart, "07:00PM");
    // Yes clears only the two inner times, the first day's end and the next day's start, to
    // "<None>"; the outer times stay.
    EXPECT_EQ(d.OvernightEnd, "<None>");
    EXPECT_EQ(n.OvernightStart, "<None>");
    EXPECT_EQ(n.OvernightEnd, "07:00PM");
    EXPECT_EQ(r.Converted, 1);
    EXPECT_EQ(r.Message, "1 Possible Extended Overnights were\n\rConverted to Definite Extended Overnights.");
    EXPECT_EQ(prompter.LastText(), r.Message);
    EXPECT_TRUE(s.FileChanged);
    EXPECT_TRUE(s.HourlyReportStale);
}

TEST_F(ScanFixture, TimelessAndRemarkPairsAreNotOffered)
{
    // A pair is offered only when both days are timed overnights and neither reason is a remark;
    // each of the four cases here misses one of these conditions.
    Stay(Pos(2024, 1, 5), "Weekend", "<None>", "<None>");
    Stay(Pos(2024, 1, 6), "Weekend", "<None>", "07:00PM");
    Stay(Pos(2024, 2, 5), "*Weekend", "07:00PM", "08:00AM");
    Stay(Pos(2024, 2, 6), "Weekend", "08:00AM", "07:00PM");
    Stay(Pos(2024, 3, 5), "Weekend", "07:00PM", "08:00AM");
    Stay(Pos(2024, 3, 6), "*Weekend", "08:00AM", "07:00PM");
    Stay(Pos(2024, 4, 5), "Weekend", "07:00PM", "08:00AM"); // next day has no overnight
    s.FileChanged = false;
    s.HourlyReportStale = false;
    const hs::ScanResult r = Scan();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(r.Converted, 0);
    EXPECT_EQ(prompter.LastText(),
              "0 Possible Extended Overnights were\n\rConverted to Definite Extended Overnights.");
    // Neither flag is set when nothing is converted.
    EXPECT_FALSE(s.FileChanged);
    EXPECT_FALSE(s.HourlyReportStale);
}

TEST_F(ScanFixture, YesToAllNoAndCancel)
{
    // Four pairs in months 1, 2, 3 and 14.
    const std::size_t days[] = {Pos(2024, 1, 5), Pos(2024, 2, 5), Pos(2024, 3, 5), Pos(2025, 2, 5)};
    for (std::size_t d : days) {
        Stay(d, "Weekend", "07:00PM", "08:00AM");
        Stay(d + 1, "Weekend", "08:00AM", "07:00PM");
    }
    // A copy of the marked state so the second run starts from the same four pairs.
    hs::CalendarState fresh = s;

    answers = {hs::BtnNo, hs::BtnYesToAll};
    hs::ScanResult r = Scan();
    // No declines the first pair; Yes to All converts the second and every later pair without
    // asking.
    EXPECT_EQ(asked.size(), 2u) << "Yes to All asks no more";
    // Three were converted, while Pairs lists all four pairs found.
    EXPECT_EQ(r.Converted, 3);
    EXPECT_EQ(r.Pairs.size(), 4u);
    EXPECT_EQ(s.DayEntryList[days[0]].OvernightEnd, "08:00AM");
    for (std::size_t d : {days[1], days[2], days[3]})
        EXPECT_EQ(s.DayEntryList[d].OvernightEnd, "<None>");
    // The declined pair's month appears once, and each converted pair's month twice.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 3, 3, 14, 14}));

    s = fresh;
    asked.clear();
    // Cancel on the second question ends the scan there, so Pairs holds only the two pairs
    // reached.
    answers = {hs::BtnYes, hs::BtnCancel};
    r = Scan();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(r.Converted, 1);
    EXPECT_EQ(r.Pairs.size(), 2u);
    EXPECT_EQ(s.DayEntryList[days[0]].OvernightEnd, "<None>") << "Cancel keeps earlier conversions";
    EXPECT_EQ(s.DayEntryList[days[1]].OvernightEnd, "08:00AM");
    EXPECT_EQ(prompter.LastText(),
              "1 Possible Extended Overnights were\n\rConverted to Definite Extended Overnights.");
    EXPECT_TRUE(s.FileChanged);
}

TEST_F(ScanFixture, NoCalendar)
{
    s.ClearCalendar();
    // Without a calendar the scan does not run and reports an error prompt instead.
    EXPECT_FALSE(Scan().Ran);
    EXPECT_EQ(prompter.LastText(),
              "Error.  You must create a calendar beforeyou can scan it for possible extended overnights.");
    EXPECT_EQ(prompter.records.back().kind, hs::PromptKind::Error);
}

} // namespace
