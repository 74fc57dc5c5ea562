/*
 * Tests the weekday pattern dialogs, Odd/Even/All and Monthly, through PatternFixture's Open,
 * Select and SetRange and then ApplyPattern, RemovePattern and UndoPattern. Chosen weekdays form
 * runs of consecutive days. A run is marked as a whole when its first day falls in the range, and
 * it counts as odd, even, or first to fifth or last by the occurrence of that first day in its
 * month. Overnight runs get a pick-up on the first day and a drop-off on the last. Day visits get
 * both times on every day. Overwrites are answered from the scripted prompter's queue.
 */
#include "pattern_fixture.h"

#include "patterns/monthly_patterns.h"
#include "patterns/odd_even_all.h"

using namespace hs;
using Days = std::vector<std::string>;

// Index 0 is Monday and 6 is Sunday; a start marks the first day of each run of consecutive chosen
// days.
TEST(RunStarts, RunsOfConsecutiveWeekdaysWrapFromSundayToMonday)
{
    // Monday .. Sunday
    struct Case
    {
        std::array<bool, 7> selected;
        std::array<bool, 7> starts;
    } cases[] = {
        {{0, 0, 0, 0, 1, 1, 1}, {0, 0, 0, 0, 1, 0, 0}}, // Friday+Saturday+Sunday
        {{1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}}, // Monday, Wednesday
        {{1, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 1, 0}}, // Saturday+Sunday+Monday
        {{1, 1, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1}}, // Sunday+Monday+Tuesday
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunStarts(c.selected, false, 0), c.starts);
    std::array<bool, 7> all;
    all.fill(true);
    // With every day chosen there is no gap to start a run, and the start falls on index 2, the
    // value passed.
    EXPECT_EQ(RunStarts(all, true, 2), (std::array<bool, 7>{0, 0, 1, 0, 0, 0, 0}));
}

TEST(DefaultReason, OddEvenAllAndMonthlyTexts)
{
    std::array<bool, 7> weekend{0, 0, 0, 0, 1, 1, 1}, all;
    all.fill(true);
    EXPECT_EQ(OddEvenAllReason("Odd", weekend, 0), "Odd Friday, Saturday, Sunday");
    // Index 4 is Friday; a full week's text ends with a space.
    EXPECT_EQ(OddEvenAllReason("Even", all, 4), "Even full weeks beginning on Friday ");
    // A monthly reason names the ordinal, the weekdays and "of each month"; a full week names only
    // the ordinal and its first day.
    EXPECT_EQ(MonthlyReason(kLastOrdinal, {0, 0, 0, 0, 1, 1, 0}, 0), "Last Friday, Saturday of each month");
    EXPECT_EQ(MonthlyReason(1, all, 0), "A full week beginning on First Monday  of each month");
    EXPECT_EQ(MonthlyReason(3, {0, 0, 1, 0, 0, 0, 0}, 0), "Third Wednesday of each month");
}

TEST_F(PatternFixture, ReasonFollowsButtonsWeekdaysAndWeekBegin)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    d.Alias = "typed";
    // Without any chosen weekday there is no default to build, so a typed alias survives.
    RebuildDefaultReason(d); // no weekday: left alone
    EXPECT_EQ(d.Alias, "typed");
    // Select rebuilds the alias by itself; the default word is "Odd" and the week begins on
    // Monday.
    Select(d, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    EXPECT_TRUE(d.FullWeek());
    EXPECT_EQ(d.Alias, "Odd full weeks beginning on Monday ");
    // Fields set directly are not seen until RebuildDefaultReason is called; 6 is Sunday.
    d.WeekBegin = 6;
    d.PatternWord = "All";
    RebuildDefaultReason(d);
    EXPECT_EQ(d.Alias, "All full weeks beginning on Sunday ");
    // Dropping Sunday ends the full week, and the reason lists the days instead.
    Select(d, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    EXPECT_FALSE(d.FullWeek());
    EXPECT_EQ(d.Alias, "All Monday, Tuesday, Wednesday, Thursday, Friday, Saturday");
}

TEST_F(PatternFixture, OddOccurrencesCountFromTheFirstOfTheStartMonthAndNeverRestart)
{
    // March 2025 has five Mondays (3, 10, 17, 24, 31); the range starts on the 2nd of them.
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    Select(d, {"Monday"});
    SetRange(d, "March", 10, 2025, "April", 30, 2025);
    // Mondays are numbered from March 1 and go on into April: 3 (1st), 10, 17 (3rd), 24, 31 (5th),
    // then April 7 is the 6th, so 14 (7th) and 28 (9th) are odd. Day 3 is odd but before the
    // range.
    const PatternResult r = ApplyPattern(d, ctx);
    EXPECT_EQ(Marked(PatternKind::Overnight), (Days{"2025-03-17", "2025-03-31", "2025-04-14", "2025-04-28"}));
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(prompter.LastText(), "Added 4 days of Odd Monday to Calendar.");
    EXPECT_EQ(Day(2025, 3, 17).OvernightReason, "Odd Monday");
    EXPECT_EQ(Day(2025, 3, 17).OvernightStart, "06:00PM");
    EXPECT_EQ(Day(2025, 3, 17).OvernightEnd, "08:00AM");
    // One change for the whole Apply; the reason is added to the overnight list and the counters
    // are recomputed.
    EXPECT_EQ(state.ChangeCount, 1);
    EXPECT_FALSE(d.NothingPending);
    EXPECT_TRUE(d.UndoEnabled);
    EXPECT_TRUE(state.OverniteReasons.ContainsExact("Odd Monday"));
    EXPECT_EQ(state.Counters.BothYears.Overnights, 4);
}

TEST_F(PatternFixture, OddEvenAllDayChoices)
{
    struct Case
    {
        const char* name;
        std::string word;
        std::initializer_list<const char*> weekdays;
        int weekBegin;
        int d1, m1, d2, m2; // 2025
        Days marked;
    } cases[] = {
        {"odd weekends", "Odd", {"Friday", "Saturday", "Sunday"}, 0, 1, 3, 31, 3,
         {"2025-03-07", "2025-03-08", "2025-03-09", "2025-03-21", "2025-03-22", "2025-03-23"}},
        {"range starting inside a run", "Odd", {"Friday", "Saturday", "Sunday"}, 0, 8, 3, 31, 3,
         {"2025-03-21", "2025-03-22", "2025-03-23"}},
        {"Monday continues Sunday", "All", {"Sunday", "Monday"}, 0, 3, 3, 10, 3, {"2025-03-09", "2025-03-10"}},
        {"run across a month end", "All", {"Sunday", "Monday"}, 0, 25, 8, 5, 9, {"2025-08-31", "2025-09-01"}},
        {"one-day range", "All", {"Friday", "Saturday", "Sunday"}, 0, 7, 3, 7, 3, {"2025-03-07"}},
        {"even full weeks", "Even", {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}, 0,
         1, 3, 23, 3,
         {"2025-03-10", "2025-03-11", "2025-03-12", "2025-03-13", "2025-03-14", "2025-03-15", "2025-03-16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(2025, 0);
        PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
        d.PatternWord = c.word;
        Select(d, c.weekdays);
        d.WeekBegin = c.weekBegin;
        SetRange(d, MonthOf(c.m1), c.d1, 2025, MonthOf(c.m2), c.d2, 2025);
        ApplyPattern(d, ctx);
        EXPECT_EQ(Marked(PatternKind::Overnight), c.marked);
    }
}

TEST_F(PatternFixture, StayTimesPickupFirstNoneInsideDropoffLast)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    d.PatternWord = "Even";
    Select(d, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    SetRange(d, "March", 1, 2025, "March", 31, 2025);
    ApplyPattern(d, ctx);
    // The even weeks are March 10..16 and 24..30; days inside a run carry "<None>" on both sides.
    EXPECT_EQ(Day(2025, 3, 10).OvernightStart, "06:00PM");
    EXPECT_EQ(Day(2025, 3, 10).OvernightEnd, "<None>");
    EXPECT_EQ(Day(2025, 3, 13).OvernightStart, "<None>");
    EXPECT_EQ(Day(2025, 3, 13).OvernightEnd, "<None>");
    EXPECT_EQ(Day(2025, 3, 16).OvernightStart, "<None>");
    EXPECT_EQ(Day(2025, 3, 16).OvernightEnd, "08:00AM");
    EXPECT_EQ(Day(2025, 3, 16).OvernightReason, "Even full weeks beginning on Monday ");

    // A run cut by the range end keeps "<None>" as its drop-off.
    PatternDialogState& w = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    w.PatternWord = "All";
    Select(w, {"Friday", "Saturday", "Sunday"});
    // May 2, 2025 is a Friday; the range ends on Saturday the 3rd, so the run stops there without
    // a drop-off time and Sunday the 4th is not marked.
    SetRange(w, "May", 1, 2025, "May", 3, 2025);
    ApplyPattern(w, ctx);
    EXPECT_EQ(Day(2025, 5, 2).OvernightStart, "06:00PM");
    EXPECT_EQ(Day(2025, 5, 3).OvernightEnd, "<None>");
    EXPECT_FALSE(Day(2025, 5, 4).Overnight);
}

TEST_F(PatternFixture, DayVisitsCarryBothTimesOnEveryDay)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::DayVisit);
    d.PatternWord = "All";
    Select(d, {"Tuesday", "Wednesday"});
    // NoNap prefixes the days' reason with "NN-" but leaves the reason list without it.
    d.NoNap = true;
    SetRange(d, "March", 1, 2025, "March", 12, 2025);
    ApplyPattern(d, ctx);
    EXPECT_EQ(Marked(PatternKind::DayVisit), (Days{"2025-03-04", "2025-03-05", "2025-03-11", "2025-03-12"}));
    EXPECT_TRUE(Marked(PatternKind::Overnight).empty());
    for (int day : {4, 5}) {
        EXPECT_EQ(Day(2025, 3, day).DayVisitStart, "10:00AM");
        EXPECT_EQ(Day(2025, 3, day).DayVisitEnd, "04:00PM");
        EXPECT_EQ(Day(2025, 3, day).DayVisitReason, "NN-All Tuesday, Wednesday");
    }
    EXPECT_TRUE(state.DayVisitReasons.ContainsExact("All Tuesday, Wednesday"));
    EXPECT_FALSE(state.DayVisitReasons.ContainsExact("NN-All Tuesday, Wednesday"));
}

TEST_F(PatternFixture, LastDayOfTheCalendarEndsAtMidnight)
{
    // A run cut by the calendar's own last day gets midnight as its drop-off, unless the end time
    // is "<None>".
    for (auto [endTime, expected] : {std::pair{"08:00AM", "12:00AM"}, std::pair{"<None>", "<None>"}}) {
        Build(2025, 0);
        PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
        d.PatternWord = "All";
        Select(d, {"Thursday", "Friday"}); // December 31, 2026 is a Thursday
        // Set before Apply, since the drop-off time is taken from the dialog.
        d.EndTime = endTime;
        SetRange(d, "December", 28, 2026, "December", 31, 2026);
        ApplyPattern(d, ctx);
        // Friday would be January 1, 2027, outside the calendar, so only Thursday is marked.
        EXPECT_EQ(Marked(PatternKind::Overnight), Days{"2026-12-31"});
        EXPECT_EQ(Day(2026, 12, 31).OvernightStart, "06:00PM");
        EXPECT_EQ(Day(2026, 12, 31).OvernightEnd, expected);
    }
}

TEST_F(PatternFixture, MonthlyDayChoices)
{
    // All seven days, for the full-week cases.
    const auto full = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    struct Case
    {
        const char* name;
        int ordinal;
        std::initializer_list<const char*> weekdays;
        int d1, m1, y1, d2, m2, y2;
        Days marked;
    } cases[] = {
        {"first Monday from the first Monday", 1, {"Monday"}, 3, 3, 2025, 30, 4, 2025, {"2025-03-03", "2025-04-07"}},
        {"first Monday counted from the 1st", 1, {"Monday"}, 4, 3, 2025, 30, 4, 2025, {"2025-04-07"}},
        {"fifth Friday", 5, {"Friday"}, 1, 1, 2025, 31, 12, 2025,
         {"2025-01-31", "2025-05-30", "2025-08-29", "2025-10-31"}},
        {"second weekend reaches the 16th", 2, {"Friday", "Saturday", "Sunday"}, 1, 3, 2025, 31, 3, 2025,
         {"2025-03-14", "2025-03-15", "2025-03-16"}},
        {"last Sunday runs into Monday the 1st", kLastOrdinal, {"Sunday", "Monday"}, 1, 8, 2025, 30, 9, 2025,
         {"2025-08-31", "2025-09-01", "2025-09-28", "2025-09-29"}},
        {"unfinished month gets no last", kLastOrdinal, {"Friday"}, 1, 7, 2025, 30, 8, 2025, {"2025-07-25"}},
        {"last full week completed past the range", kLastOrdinal, full, 1, 11, 2026, 30, 11, 2026,
         {"2026-11-30", "2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04", "2026-12-05", "2026-12-06"}},
        {"last full week stops at the calendar end", kLastOrdinal, full, 1, 12, 2026, 31, 12, 2026,
         {"2026-12-28", "2026-12-29", "2026-12-30", "2026-12-31"}},
        {"first month started after its last Monday", kLastOrdinal, full, 29, 4, 2025, 31, 5, 2025,
         {"2025-05-26", "2025-05-27", "2025-05-28", "2025-05-29", "2025-05-30", "2025-05-31", "2025-06-01"}},
        {"first full week", 1, full, 1, 3, 2025, 9, 3, 2025, {"2025-03-03", "2025-03-04", "2025-03-05", "2025-03-06",
                                                             "2025-03-07", "2025-03-08", "2025-03-09"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(2025, 0);
        PatternDialogState& d = Open(PatternFamily::Monthly, PatternKind::Overnight);
        d.Ordinal = c.ordinal;
        Select(d, c.weekdays);
        SetRange(d, MonthOf(c.m1), c.d1, c.y1, MonthOf(c.m2), c.d2, c.y2);
        ApplyPattern(d, ctx);
        EXPECT_EQ(Marked(PatternKind::Overnight), c.marked);
    }
}

TEST_F(PatternFixture, LastFullWeekTimesAcrossTheMonthEnd)
{
    PatternDialogState& d = Open(PatternFamily::Monthly, PatternKind::Overnight);
    d.Ordinal = kLastOrdinal;
    Select(d, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    // The default reason holds two spaces after the weekday.
    EXPECT_EQ(d.Alias, "A full week beginning on Last Monday  of each month");
    SetRange(d, "November", 1, 2026, "November", 30, 2026);
    ApplyPattern(d, ctx);
    EXPECT_EQ(Day(2026, 11, 30).OvernightStart, "06:00PM");
    EXPECT_EQ(Day(2026, 12, 1).OvernightStart, "<None>");
    EXPECT_EQ(Day(2026, 12, 6).OvernightEnd, "08:00AM");
    EXPECT_EQ(prompter.LastText(), "Added 7 days of A full week beginning on Last Monday  of each month to Calendar.");
}

// Friday March 7 .. Sunday March 9, 2025, all of them chosen, with some days marked beforehand.
TEST_F(PatternFixture, OverwriteAnswers)
{
    // Each case starts from a rebuilt calendar with Friday 7 .. Sunday 9 March as one run.
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, std::string>> before; // March day, old reason
        std::vector<PromptButton> answers;
        Days newReason; // days that end with the new reason
        int added;
        int questions;
        bool stopped;
    } cases[] = {
        {"no inside the run keeps the run going", {{8, "Old"}}, {BtnNo}, {"2025-03-07", "2025-03-09"}, 2, 1, false},
        {"no on the first day marks nothing of the run", {{7, "Old"}}, {BtnNo}, {}, 0, 1, false},
        {"yes overwrites without counting", {{8, "Old"}}, {BtnYes}, {"2025-03-07", "2025-03-08", "2025-03-09"}, 2, 1,
         false},
        {"a remark overwritten counts", {{8, "*Remark"}}, {BtnYes}, {"2025-03-07", "2025-03-08", "2025-03-09"}, 3, 1,
         false},
        {"yes to all asks once", {{7, "Old"}, {9, "Old"}}, {BtnYesToAll}, {"2025-03-07", "2025-03-08", "2025-03-09"},
         1, 1, false},
        {"cancel stops after the days so far", {{8, "Old"}}, {BtnCancel}, {"2025-03-07"}, 1, 1, true},
    };
    // A fresh prompter per case so answers and texts from the previous case are not counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(2025, 0);
        prompter = ScriptedPrompter();
        for (const auto& [day, reason] : c.before) {
            Day(2025, 3, day).Overnight = true;
            Day(2025, 3, day).OvernightReason = reason;
            // A foreign start time lets the check below tell a kept day from one rewritten with
            // the old reason.
            Day(2025, 3, day).OvernightStart = "01:00PM";
        }
        const DayList before = state.DayEntryList;
        for (PromptButton a : c.answers)
            prompter.QueueAnswer(a);
        PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
        d.PatternWord = "All";
        Select(d, {"Friday", "Saturday", "Sunday"});
        SetRange(d, "March", 7, 2025, "March", 9, 2025);
        const PatternResult r = ApplyPattern(d, ctx);
        EXPECT_EQ(r.count, c.added);
        Days withNew;
        for (int day : {7, 8, 9}) {
            if (Day(2025, 3, day).OvernightReason == "All Friday, Saturday, Sunday")
                withNew.push_back("2025-03-0" + std::to_string(day));
        }
        EXPECT_EQ(withNew, c.newReason);
        // Days not overwritten are exactly as before.
        for (const auto& [day, reason] : c.before) {
            if (Day(2025, 3, day).OvernightReason == reason) {
                EXPECT_EQ(Day(2025, 3, day), before[*state.PositionOf(2025, 2, day)]);
            }
        }
        int questions = 0;
        for (const auto& rec : prompter.records)
            questions += rec.buttons == (BtnYes | BtnYesToAll | BtnNo | BtnCancel);
        EXPECT_EQ(questions, c.questions);
        const Days texts = prompter.Texts();
        const bool stopped =
            std::find(texts.begin(), texts.end(), "List application terminated by operator request.") != texts.end();
        EXPECT_EQ(stopped, c.stopped);
        // The summary is shown even after Cancel, with the count of days handled before it.
        EXPECT_EQ(prompter.LastText(), "Added " + std::to_string(c.added) + " days of All Friday, Saturday, Sunday to Calendar.");
    }
}

TEST_F(PatternFixture, OverwriteQuestionWordingPerDialog)
{
    struct Case
    {
        PatternFamily family;
        PatternKind kind;
        std::string line1;
    } cases[] = {
        {PatternFamily::OddEvenAll, PatternKind::Overnight,
         "March 1 (SATURDAY) is already marked as an Overnight because of \"Old\""},
        {PatternFamily::Monthly, PatternKind::Overnight,
         "March 1 (SATURDAY) is already marked as an Overnight because of \"Old\""},
        {PatternFamily::OddEvenAll, PatternKind::DayVisit,
         "March 1 (SATURDAY) is already marked as an Day Visit because of \"Old\""},
        {PatternFamily::Monthly, PatternKind::DayVisit,
         "March 1 (SATURDAY) is already marked as a Day Visit because of \"Old\""},
    };
    for (const Case& c : cases) {
        Build(2025, 0);
        prompter = ScriptedPrompter();
        // March 1, 2025 is a Saturday; it is pre-marked with the dialog's own kind so that the
        // question is asked.
        TDayEntry& sat = Day(2025, 3, 1);
        (c.kind == PatternKind::Overnight ? sat.Overnight : sat.DayVisit) = true;
        (c.kind == PatternKind::Overnight ? sat.OvernightReason : sat.DayVisitReason) = "Old";
        prompter.QueueAnswer(BtnNo);
        PatternDialogState& d = Open(c.family, c.kind);
        Select(d, {"Saturday"});
        SetRange(d, "March", 1, 2025, "March", 8, 2025);
        // No is queued so the run stops at the first question without changing the day.
        ApplyPattern(d, ctx);
        ASSERT_FALSE(prompter.records.empty());
        EXPECT_EQ(prompter.records.front().text, c.line1 + "\nOverwrite it?");
    }
}

TEST_F(PatternFixture, ApplyRefusalsAndEmptyResults)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    // With no weekday chosen, Apply refuses before anything is counted or recorded for Undo.
    EXPECT_FALSE(ApplyPattern(d, ctx).done);
    EXPECT_EQ(prompter.LastText(),
              "You must select a day from the Weekday list\n\rbefore you can apply the days to your calendar.");
    EXPECT_EQ(state.ChangeCount, 0);
    EXPECT_FALSE(d.UndoEnabled);

    Select(d, {"Friday"});
    // With a range that ends before it starts nothing is marked and no Undo is offered, yet the
    // change count goes up.
    SetRange(d, "May", 2, 2025, "May", 1, 2025);
    EXPECT_FALSE(ApplyPattern(d, ctx).done);
    EXPECT_EQ(state.ChangeCount, 1);
    EXPECT_FALSE(d.UndoEnabled);
    EXPECT_TRUE(Marked(PatternKind::Overnight).empty());

    // A valid range without a chosen day still reports and counts as a change.
    SetRange(d, "May", 5, 2025, "May", 8, 2025);
    EXPECT_TRUE(ApplyPattern(d, ctx).done);
    EXPECT_EQ(prompter.LastText(), "Added 0 days of Odd Friday to Calendar.");
    EXPECT_EQ(state.ChangeCount, 2);
    EXPECT_TRUE(d.NothingPending);
    // A reason that marked no day is not added to the list.
    EXPECT_FALSE(state.OverniteReasons.ContainsExact("Odd Friday"));
}

TEST_F(PatternFixture, RemoveFindsTheReasonWithAndWithoutNoNapInTheRange)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    d.PatternWord = "All";
    Select(d, {"Friday"});
    d.NoNap = true;
    SetRange(d, "March", 1, 2025, "March", 31, 2025);
    // Fridays of March 2025 are 7, 14, 21 and 28.
    ApplyPattern(d, ctx); // 7, 14, 21, 28 with "NN-All Friday"
    Day(2025, 3, 15).Overnight = true;
    Day(2025, 3, 15).OvernightReason = "all friday"; // same reason in other letters, with nap
    Day(2025, 3, 16).Overnight = true;
    Day(2025, 3, 16).OvernightReason = "Other";
    Day(2025, 3, 16).OvernightStart = "01:00PM";
    // Forced back to pending so the test can see Remove clear it.
    d.NothingPending = true;
    const int changes = state.ChangeCount;

    SetRange(d, "March", 8, 2025, "March", 28, 2025);
    const PatternResult r = RemovePattern(d, ctx);
    // Removed are 14, 21 and 28 with the "NN-" reason and 15 with the same reason in other
    // letters, so matching ignores case and the prefix. Day 7 is outside the range and 16 has
    // another reason.
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(prompter.LastText(), "Removed 4 days of All Friday from Calendar.");
    EXPECT_EQ(Marked(PatternKind::Overnight), (Days{"2025-03-07", "2025-03-16"}));
    const TDayEntry& cleared = Day(2025, 3, 14);
    EXPECT_EQ(cleared.OvernightReason, "");
    // Removal here empties the times instead of writing "<None>".
    EXPECT_EQ(cleared.OvernightStart, "");
    EXPECT_EQ(cleared.OvernightEnd, "");
    EXPECT_EQ(Day(2025, 3, 16).OvernightStart, "01:00PM");
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_FALSE(d.NothingPending);
    EXPECT_TRUE(d.UndoEnabled);

    // Nothing left to remove: no change counted.
    EXPECT_EQ(RemovePattern(d, ctx).count, 0);
    EXPECT_EQ(prompter.LastText(), "Removed 0 days of All Friday from Calendar.");
    EXPECT_EQ(state.ChangeCount, changes + 1);
}

TEST_F(PatternFixture, EmptyReasonIsAppliedAndRemovedOnlyFromMarkedDays)
{
    PatternDialogState& d = Open(PatternFamily::Monthly, PatternKind::DayVisit);
    Select(d, {"Monday"});
    d.Alias = "";
    SetRange(d, "March", 1, 2025, "April", 30, 2025);
    // March's first Monday is the 3rd and April's is the 7th.
    ApplyPattern(d, ctx); // March 3, April 7
    EXPECT_EQ(Day(2025, 3, 3).DayVisitReason, "");
    // A day cleared by hand keeps an empty reason but is no visit: not a day to remove.
    Day(2025, 3, 4).DayVisitReason = "";
    // Only days marked as visits are matched, so the hand-cleared March 4 is skipped.
    EXPECT_EQ(RemovePattern(d, ctx).count, 2);
    EXPECT_TRUE(Marked(PatternKind::DayVisit).empty());
    EXPECT_EQ(RemovePattern(d, ctx).count, 0);
}

TEST_F(PatternFixture, UndoRestoresEveryFieldAndWorksOnce)
{
    Day(2025, 3, 8).Overnight = true;
    Day(2025, 3, 8).OvernightReason = "Old";
    Day(2025, 3, 8).OvernightStart = "01:00PM";
    Day(2025, 3, 8).OvernightEnd = "02:00PM";
    Day(2025, 3, 8).DayVisit = true;
    Day(2025, 3, 8).DayVisitReason = "Visit";
    const DayList before = state.DayEntryList;
    // The default range is used, so every Friday..Sunday run of the calendar is marked; the one
    // Yes answers the question for March 8.
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    d.PatternWord = "All";
    Select(d, {"Friday", "Saturday", "Sunday"});
    prompter.QueueAnswer(BtnYes);
    ApplyPattern(d, ctx);
    ASSERT_NE(state.DayEntryList, before);
    EXPECT_EQ(state.ChangeCount, 1);

    UndoPattern(d, ctx);
    EXPECT_EQ(state.DayEntryList, before);
    EXPECT_FALSE(d.UndoEnabled);
    EXPECT_EQ(state.ChangeCount, 0);
    // The counters are recomputed from the restored days, where March 8 is still an overnight.
    EXPECT_EQ(state.Counters.BothYears.Overnights, 1);
    UndoPattern(d, ctx); // disabled: nothing happens
    EXPECT_EQ(state.ChangeCount, 0);

    // Undo of a Remove puts the removed days back.
    SetRange(d, "March", 1, 2025, "March", 31, 2025);
    // The first Remove finds nothing, since the Apply was undone; the second removes March 8's
    // "Old" overnight, and only that last Remove is undone.
    RemovePattern(d, ctx);
    d.Alias = "Old";
    RemovePattern(d, ctx);
    EXPECT_FALSE(Day(2025, 3, 8).Overnight);
    UndoPattern(d, ctx);
    EXPECT_EQ(state.DayEntryList, before);
}

// An Apply followed by a Remove that finds nothing: undoing the Remove must leave the Apply counted, or the
// main window would not know the calendar changed.
TEST_F(PatternFixture, UndoOfAnEmptyRemoveKeepsTheApplyCounted)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    Select(d, {"Friday"});
    ApplyPattern(d, ctx);
    d.Alias = "Nothing with this reason";
    EXPECT_EQ(RemovePattern(d, ctx).count, 0);
    // January 3, 2025 is the first and so odd Friday of the default range; it stays marked and the
    // Apply stays counted.
    UndoPattern(d, ctx);
    EXPECT_EQ(state.ChangeCount, 1);
    EXPECT_TRUE(Day(2025, 1, 3).Overnight);
}
