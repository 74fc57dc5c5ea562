/*
 * Tests the date helpers and the range logic shared by the pattern dialogs: month-name parsing,
 * date comparison with rolled-over days, filling the day combo, and checking the Start On and End
 * Before combos. Further tests cover how RangeWalk steps over the calendar and how the start year
 * picks the right half when month names repeat. Later tests follow one dialog through opening,
 * Save/Close, closing and reset, and check which choices survive between showings. They also check
 * the prompts raised by the time pickers and by cancel and close. Dialogs come from
 * PatternFixture, so each test starts on a fresh January 2025 calendar unless it calls Build.
 */
#include "pattern_fixture.h"

#include "patterns/monthly_patterns.h"
#include "patterns/pattern_frame.h"

using namespace hs;

TEST(DateRoutines, MonthNumberAndDateIsAfter)
{
    // MonthNumber ignores case but needs the whole name; a prefix such as "Marc" gives 0.
    EXPECT_EQ(MonthNumber("January"), 1);
    EXPECT_EQ(MonthNumber("march"), 3);
    EXPECT_EQ(MonthNumber("DECEMBER"), 12);
    EXPECT_EQ(MonthNumber("Marc"), 0);

    // DateIsAfter tells whether the second date, given day first as d2, m2, y2, comes after the
    // first, or equals it when inclusive is set; for example 2025-12-31 against 2026-01-01,
    // strict, gives true.
    struct Case
    {
        int y, m, d;
        bool inclusive;
        int d2, m2, y2;
        bool after;
    } cases[] = {
        {2025, 3, 10, false, 11, 3, 2025, true},
        {2025, 3, 10, false, 10, 3, 2025, false},
        {2025, 3, 10, true, 10, 3, 2025, true},
        {2025, 3, 10, true, 9, 3, 2025, false},
        {2025, 12, 31, false, 1, 1, 2026, true},
        // 31 April stands for 1 May.
        {2025, 4, 31, true, 1, 5, 2025, true},
        {2025, 4, 31, false, 1, 5, 2025, false},
        {2025, 4, 31, false, 30, 4, 2025, false},
        // 32 December rolls over to 1 January of the next year.
        {2025, 12, 32, true, 1, 1, 2026, true},
        {2025, 12, 32, false, 31, 12, 2025, false},
        // 29 February of a common year is 1 March.
        {2025, 2, 29, true, 28, 2, 2025, false},
    };
    // On failure the message prints the relation expected to hold, such as "2025-3-10 <
    // 2025-3-11".
    for (const Case& c : cases)
        EXPECT_EQ(DateIsAfter(c.y, c.m, c.d, c.inclusive, c.d2, c.m2, c.y2), c.after)
            << c.y << "-" << c.m << "-" << c.d << (c.inclusive ? " <= " : " < ") << c.y2 << "-" << c.m2 << "-" << c.d2;
}

TEST(DateRoutines, FillDayComboCountsTheMonthsDays)
{
    RangeCombo day;
    for (auto [year, month, days] : {std::tuple{2024, "February", 29}, std::tuple{2025, "February", 28},
                                      std::tuple{2025, "April", 30}, std::tuple{2025, "december", 31}}) {
        // The same combo is refilled on every call, so its item count follows each new month
        // instead of growing; February 2024 gets 29 items because 2024 is a leap year.
        FillDayCombo(year, month, day);
        ASSERT_EQ(day.items.size(), static_cast<std::size_t>(days)) << month << " " << year;
        EXPECT_EQ(day.items.front(), "1");
        EXPECT_EQ(day.items.back(), std::to_string(days));
    }
}

TEST_F(PatternFixture, RangeControlsHoldTheWholeCalendar)
{
    Build(2025, 2); // March 2025 .. February 2027: three years in the lists
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    const PatternRange& r = d.range;
    // The month list holds twelve names starting at the calendar's first month, although the
    // calendar touches three years.
    ASSERT_EQ(r.FirstMonth.items.size(), 12u);
    EXPECT_EQ(r.FirstMonth.items.front(), "March");
    EXPECT_EQ(r.FirstMonth.items.back(), "February");
    EXPECT_EQ(r.FirstMonth.text, "March");
    EXPECT_EQ(r.LastMonth.text, "February");
    // The year list holds every year the calendar touches, here 2025 to 2027.
    EXPECT_EQ(r.FirstYear.items, (std::vector<std::string>{"2025", "2026", "2027"}));
    EXPECT_EQ(r.FirstYear.text, "2025");
    EXPECT_EQ(r.LastYear.text, "2027");
    EXPECT_EQ(r.FirstDay.text, "1");
    // End Before defaults to the calendar's last day, 28 February 2027, and CalendarLastDay keeps
    // that day number for the later range checks.
    EXPECT_EQ(r.LastDay.text, "28");
    EXPECT_EQ(d.CalendarLastDay, 28);
    // The overnight dialog takes the overnight times set in Build, while the day-visit dialog
    // opened below takes the day-visit start time.
    EXPECT_EQ(d.StrtTime, "06:00PM");
    EXPECT_EQ(d.EndTime, "08:00AM");

    // After a rebuild, the next opening takes its range from the new calendar, which now ends on
    // 31 December 2026.
    Build(2025, 0);
    PatternDialogState& j = Open(PatternFamily::Monthly, PatternKind::DayVisit);
    EXPECT_EQ(j.range.FirstYear.items, (std::vector<std::string>{"2025", "2026"}));
    EXPECT_EQ(j.CalendarLastDay, 31);
    EXPECT_EQ(j.StrtTime, "10:00AM");
}

TEST_F(PatternFixture, MonthChangeRefillsDaysAndClampsTheDay)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    // Day 31 is set before the month changes to show the clamp: February 2025 has 28 days, so the
    // day text falls to 28.
    d.range.FirstDay.text = "31";
    d.range.FirstMonth.text = "february"; // typed: accepted and shown as the item
    RangeSideChanged(d.range.FirstMonth, d.range.FirstDay, d.range.FirstYear);
    EXPECT_EQ(d.range.FirstMonth.text, "February");
    EXPECT_EQ(d.range.FirstDay.items.size(), 28u);
    EXPECT_EQ(d.range.FirstDay.text, "28");

    // A text that is no item changes nothing.
    d.range.FirstMonth.text = "Febr";
    RangeSideChanged(d.range.FirstMonth, d.range.FirstDay, d.range.FirstYear);
    EXPECT_EQ(d.range.FirstDay.items.size(), 28u);
}

TEST_F(PatternFixture, CheckDateCombosNamesTheFirstBadCombo)
{
    struct Case
    {
        int field;
        std::string text;
        std::string message;
    } cases[] = {
        {1, "Marchx", "Invalid entry \"Marchx\" found in \"Start On\" month.\n\rPlease correct and try again."},
        {2, "32", "Invalid entry \"32\" found in \"Start On\" day.\n\rPlease correct and try again."},
        {3, "2024", "Invalid entry \"2024\" found in \"Start On\" year.\n\rPlease correct and try again."},
        {4, "", "Invalid entry \"\" found in \"End Before\" month.\n\rPlease correct and try again."},
        {5, "0", "Invalid entry \"0\" found in \"End Before\" day.\n\rPlease correct and try again."},
        {6, "abcdefghijklmnopqrstuvwxyz0123",
         "Invalid entry \"abcdefghijklmnopqrstuvwxy\" found in \"End Before\" year.\n\rPlease correct and try again."},
    };
    // Each case breaks one combo, numbered 1 to 6 as Start On month, day and year and then End
    // Before month, day and year. CheckDateCombos must return that number and show its message.
    // The year 2024 fails because it is not in the calendar's year list, and the long text is cut
    // to 25 characters in the message.
    for (const Case& c : cases) {
        PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
        PatternRange saved = d.range;
        d.range.Field(c.field).text = c.text;
        EXPECT_EQ(CheckDateCombos(d.range, prompter), c.field);
        EXPECT_EQ(prompter.LastText(), c.message);
        // The saved range is put back so that one case's bad field does not carry into the next
        // case.
        d.range = saved;
    }
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    d.range.FirstMonth.text = "march";
    // A valid range returns 0, and a month typed in lower case is rewritten to the item's
    // spelling.
    EXPECT_EQ(CheckDateCombos(d.range, prompter), 0);
    EXPECT_EQ(d.range.FirstMonth.text, "March");
}

TEST_F(PatternFixture, CheckRangeInsideCalendarRefusesOutsideAndReversedRanges)
{
    Build(2025, 2); // March 1, 2025 .. February 28, 2027
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    SetRange(d, "February", 28, 2025, "March", 31, 2025);
    // The check returns 1 for a start before the calendar, 2 for an end after it and 3 for a start
    // after the end, and each shows its own message.
    EXPECT_EQ(CheckRangeInsideCalendar(d.range, d.CalendarLastDay, prompter), 1);
    EXPECT_EQ(prompter.LastText(), "Your \"Start ON...\" Date of February 28, 2025 comes before\n\rthe beginning of your "
                                   "calendar, March 1, 2025.\n\rPlease correct and try again.");
    SetRange(d, "March", 1, 2025, "March", 1, 2027);
    EXPECT_EQ(CheckRangeInsideCalendar(d.range, d.CalendarLastDay, prompter), 2);
    EXPECT_EQ(prompter.LastText(), "Your \"End Before...\" Date of March 1, 2027 comes after\n\rthe ending of your "
                                   "calendar, February 28, 2027.\n\rPlease correct and try again.");
    SetRange(d, "May", 2, 2025, "May", 1, 2025);
    EXPECT_EQ(CheckRangeInsideCalendar(d.range, d.CalendarLastDay, prompter), 3);
    EXPECT_EQ(prompter.LastText(), "Your \"Start ON...\" Date of May 2, 2025 comes after\n\ryour \"End Before...\" "
                                   "date of May 1, 2025.\n\rPlease correct and try again.");
    const std::size_t shown = prompter.records.size();
    // A start equal to the end is accepted, and so is the whole calendar span; the unchanged
    // record count shows that acceptance shows no message.
    SetRange(d, "May", 1, 2025, "May", 1, 2025);
    EXPECT_EQ(CheckRangeInsideCalendar(d.range, d.CalendarLastDay, prompter), 0);
    SetRange(d, "March", 1, 2025, "February", 28, 2027);
    EXPECT_EQ(CheckRangeInsideCalendar(d.range, d.CalendarLastDay, prompter), 0);
    EXPECT_EQ(prompter.records.size(), shown);
}

TEST_F(PatternFixture, RangeWalkStartsInTheRightHalfOfTheCalendar)
{
    Build(2025, 2); // month names repeat: March 2025 .. February 2026 and March 2026 .. February 2027
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    struct Case
    {
        std::string month;
        int year;
    } cases[] = {{"March", 2025}, {"February", 2026}, {"March", 2026}, {"December", 2026}, {"January", 2027}};
    for (const Case& c : cases) {
        SetRange(d, c.month, 1, c.year, "February", 28, 2027);
        // The start year, not just the month name, places the walk: March 2025 and March 2026 are
        // different positions on this calendar, and the walk begins on the 1st of the start month.
        RangeWalk walk(state, d.range);
        ASSERT_FALSE(walk.AtEnd());
        EXPECT_EQ(walk.Position(), *state.PositionOf(c.year, MonthNumber(c.month) - 1, 1)) << c.month << c.year;
        EXPECT_EQ(walk.Year(), c.year);
        EXPECT_FALSE(walk.BeforeStart());
    }
    // The year follows the walk across the turn of the year.
    SetRange(d, "December", 31, 2025, "January", 1, 2026);
    // The walk begins on 1 December 2025, so 30 steps reach 31 December, which lies in the range.
    // One more step reaches 1 January 2026, with the year turned over. The step after that reaches
    // 2 January, which is past the end.
    RangeWalk walk(state, d.range);
    for (int i = 0; i < 30; ++i)
        walk.Next();
    EXPECT_TRUE(walk.BeforeStart() == false && walk.InsideEnd());
    walk.Next();
    EXPECT_EQ(walk.Year(), 2026);
    EXPECT_TRUE(walk.InsideEnd());
    walk.Next();
    EXPECT_FALSE(walk.InsideEnd());
}

// The combo texts become dates once; month names are taken without case. A day its month lacks (a day left
// from a longer month) sorts after the month's last day: as a start it begins the next month, as an end it
// takes the whole month.
TEST_F(PatternFixture, RangeDatesAndADayItsMonthLacks)
{
    using namespace std::chrono;
    Build(2025, 2); // March 2025 .. February 2027
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    SetRange(d, "april", 31, 2025, "FEBRUARY", 30, 2026);
    const DateRange r = RangeDates(d.range);
    // RangeDates keeps 31 April and 30 February as given, without rolling them into the next
    // month.
    EXPECT_EQ(r.first, year{2025} / April / day{31});
    EXPECT_EQ(r.last, year{2026} / February / day{30});

    std::vector<std::size_t> inside;
    int before = 0;
    // The walk starts on 1 April 2025, and all 30 of April's days sort before 31 April, so they
    // count as before the range and the first day inside is 1 May. 30 February sorts after 28
    // February 2026, so the end takes all of that February.
    for (RangeWalk walk(state, r); !walk.AtEnd() && walk.InsideEnd(); walk.Next()) {
        if (walk.BeforeStart())
            ++before;
        else
            inside.push_back(walk.Position());
    }
    EXPECT_EQ(before, 30); // April 2025 is walked, before the range
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside.front(), *state.PositionOf(2025, 4, 1));
    EXPECT_EQ(inside.back(), *state.PositionOf(2026, 1, 28));
}

TEST_F(PatternFixture, ResetEmptiesTheDialogsAndTheNextOpeningRefillsTheRange)
{
    PatternDialogState& d = Open(PatternFamily::Monthly, PatternKind::Overnight);
    Select(d, {"Friday"});
    d.Ordinal = kLastOrdinal;
    d.NoNap = true;
    d.StrtTime = "05:00PM";
    SetRange(d, "May", 3, 2025, "June", 1, 2025);
    // The alias was built by Select while Ordinal was still 1, so setting kLastOrdinal afterwards
    // leaves it reading "First Friday of each month".
    SaveClosePattern(d);
    PatternDialogClosed(d);

    // Kept between showings.
    PrepareOpening(d, state);
    EXPECT_EQ(d.range.FirstMonth.text, "May");
    EXPECT_EQ(d.StrtTime, "05:00PM");
    EXPECT_EQ(d.Alias, "First Friday of each month");
    PatternDialogClosed(d);

    // Reset clears the choices at once, but the range and times are refilled only at the next
    // PrepareOpening, back to the calendar's start and the overnight default time.
    ResetPatternDialogs(dialogs);
    EXPECT_EQ(d.Ordinal, 1);
    EXPECT_FALSE(d.AnyWeekday());
    EXPECT_EQ(d.Alias, "");
    PrepareOpening(d, state);
    EXPECT_EQ(d.range.FirstMonth.text, "January");
    EXPECT_EQ(d.range.FirstDay.text, "1");
    EXPECT_EQ(d.StrtTime, "06:00PM");
    EXPECT_FALSE(d.NoNap);
}

TEST_F(PatternFixture, OnlyTheDayVisitOddEvenAllDialogKeepsItsNoNapBox)
{
    for (PatternFamily f : {PatternFamily::OddEvenAll, PatternFamily::Monthly}) {
        for (PatternKind k : {PatternKind::Overnight, PatternKind::DayVisit}) {
            PatternDialogState& d = Open(f, k);
            d.NoNap = true;
            PatternDialogClosed(d);
            PrepareOpening(d, state);
            // NoNap survives a close and reopen only for the OddEvenAll day-visit dialog; each of
            // the other three dialogs clears it on opening.
            EXPECT_EQ(d.NoNap, f == PatternFamily::OddEvenAll && k == PatternKind::DayVisit);
        }
    }
}

TEST_F(PatternFixture, TimePickersCarryTheirLabelsAndCancelKeepsTheText)
{
    PatternDialogState& on = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    // Answers are used in order: the first pick gets 07:30PM. The second gets nullopt, which
    // counts as a cancel, returns false and leaves EndTime unchanged.
    times.answers = {std::string("07:30PM"), std::nullopt};
    EXPECT_TRUE(PickPatternTime(on, ctx, true));
    EXPECT_FALSE(PickPatternTime(on, ctx, false));
    EXPECT_EQ(on.StrtTime, "07:30PM");
    EXPECT_EQ(on.EndTime, "08:00AM");
    PatternDialogState& dv = Open(PatternFamily::Monthly, PatternKind::DayVisit);
    // "<None>" is taken like any other time text.
    times.answers = {std::string("<None>")};
    EXPECT_TRUE(PickPatternTime(dv, ctx, false));
    EXPECT_EQ(dv.EndTime, "<None>");
    // Each pick records its label, which names the kind and the side; the overnight end label adds
    // "(next day)".
    EXPECT_EQ(times.labels, (std::vector<std::string>{"Set Overnight Stay Pickup Time",
                                                       "Set Overnight Stay Dropoff Time (next day)",
                                                       "Set Day Visit Dropoff Time"}));
}

TEST_F(PatternFixture, CancelAndCloseAskOnlyWhenSomethingIsPending)
{
    PatternDialogState& d = Open(PatternFamily::OddEvenAll, PatternKind::Overnight);
    // While NothingPending is still set, cancel and close both succeed without any prompt.
    EXPECT_TRUE(CancelPattern(d, ctx));
    EXPECT_TRUE(CloseBoxQuery(d, ctx));
    EXPECT_TRUE(prompter.records.empty());

    // Once a change is pending, both ask first, and No returns false; after a No, close shows a
    // second message pointing to Save/Close.
    d.NothingPending = false;
    state.ChangeCount = 3;
    prompter.QueueAnswer(BtnNo);
    EXPECT_FALSE(CancelPattern(d, ctx));
    EXPECT_EQ(prompter.LastText(), "Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?");
    prompter.QueueAnswer(BtnNo);
    EXPECT_FALSE(CloseBoxQuery(d, ctx));
    EXPECT_EQ(prompter.records[prompter.records.size() - 2].text,
              "Closing now will cause all changes to be lost!\n\rClose anyway?");
    EXPECT_EQ(prompter.LastText(), "Please use the \"Save/Close\" button\n\rto save your changes and close.");
    // Yes to close returns true but keeps ChangeCount. Yes to cancel also resets ChangeCount to 0
    // and marks the dialog as having nothing pending.
    prompter.QueueAnswer(BtnYes);
    EXPECT_TRUE(CloseBoxQuery(d, ctx));
    EXPECT_EQ(state.ChangeCount, 3);
    prompter.QueueAnswer(BtnYes);
    EXPECT_TRUE(CancelPattern(d, ctx));
    EXPECT_EQ(state.ChangeCount, 0);
    EXPECT_TRUE(d.NothingPending);
}
