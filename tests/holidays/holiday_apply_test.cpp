/*
 * Tests the holiday-apply logic and the dialog model with no widgets. A fixture builds a two-year
 * calendar in CalendarState and wires it into an AppContext with a scripted prompter and a
 * scripted time chooser. It then applies one HolidayRowChoice per row of a country's HolidayTable,
 * in table order, to the first or second year. The tests check the marked days, the reason lists,
 * the change counters, the undo copy and every recorded prompt. Later tests drive
 * HolidayDialogModel through tabs, time picking, Apply and leaving, and check how HolidaySections
 * groups the rows into headed columns.
 */
#include "holidays/holiday_apply.h"
#include "holidays/holiday_dialog_model.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

// Finds a row by exact caption with a linear search. It throws when nothing matches, so a mistyped
// caption fails the test instead of indexing past the table. The index it returns also addresses
// the choice vector and the model's Rows().
std::size_t IndexOf(Country country, std::string_view caption)
{
    const auto& t = HolidayTable(country);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].Caption == caption)
            return i;
    }
    throw std::runtime_error("no row");
}

class HolidayApplyTest : public testing::Test
{
protected:
    // The month is zero based, so Build(2024, 3) starts in April. FileChanged is cleared
    // afterwards so each test can see whether Apply set it.
    void Build(int year, int month)
    {
        state.BuildCalendar(year, month);
        state.FileChanged = false;
    }
    // The result of PositionOf is dereferenced without a check, so the date must fall inside the
    // built calendar. The month is zero based: (2025, 11, 25) is 25 December.
    TDayEntry& Day(int year, int month0, int day) { return state.DayEntryList[*state.PositionOf(year, month0, day)]; }

    // Choices for every row of the country, all unticked, with one row ticked.
    std::vector<HolidayRowChoice> Choices(Country country, std::string_view ticked = {}, std::string pickup = "07:00PM",
                                          std::string dropoff = "08:00AM", bool noNap = false)
    {
        // The vector is sized to the table, so its indices match IndexOf. With an empty `ticked`,
        // every row stays at its default, which is how the tests untick a holiday to remove it.
        std::vector<HolidayRowChoice> c(HolidayTable(country).size());
        if (!ticked.empty())
            c[IndexOf(country, ticked)] = {true, pickup, dropoff, noNap};
        return c;
    }
    void Apply(Country country, bool firstYear, std::vector<HolidayRowChoice>& choices, bool overnight = true)
    {
        // SelectYear(state, firstYear) picks which of the two calendar years is touched, and
        // `overnight` picks overnight or day-visit marks. Choices go by reference because the
        // apply step can untick rows, and the tests inspect the rows afterwards.
        ApplyHolidayRows(ctx, overnight, country, SelectYear(state, firstYear), choices);
    }

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    // Refresh and the status callback start as no-ops, and tests swap Refresh for a counter. The
    // same members are shared by every test in this fixture and by HolidayModelTest.
    AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};
};

TEST_F(HolidayApplyTest, TickedRowMarksItsDayAndUntickedRowClearsIt)
{
    Build(2025, 0);
    int refreshes = 0;
    ctx.Refresh = [&] { ++refreshes; };
    // Ticked with no-nap set, so the reason is expected to carry the "NN-" prefix.
    auto choices = Choices(Country::UnitedStates, "Christmas Day", "07:00PM", "08:00AM", true);
    Apply(Country::UnitedStates, true, choices);

    const TDayEntry& xmas = Day(2025, 11, 25);
    EXPECT_TRUE(xmas.Overnight);
    EXPECT_EQ(xmas.OvernightReason, "NN-Christmas Day");
    EXPECT_EQ(xmas.OvernightStart, "07:00PM");
    EXPECT_EQ(xmas.OvernightEnd, "08:00AM");
    EXPECT_FALSE(xmas.DayVisit);
    // Build(2025, 0) spans January 2025 to December 2026, so 2026-12-25 exists and must stay
    // unmarked when only the first year is selected.
    EXPECT_FALSE(Day(2026, 11, 25).Overnight) << "the second year is not touched";
    EXPECT_TRUE(state.OverniteReasons.ContainsExact("NN-Christmas Day"));
    EXPECT_TRUE(state.FileChanged);
    EXPECT_EQ(state.ChangeCount, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(state.Counters.FirstYear.Overnights, 1);
    // The undo copy still shows Christmas unmarked, so it was taken before the change was written.
    EXPECT_FALSE(state.UndoSnapshot[*state.PositionOf(2025, 11, 25)].Overnight) << "undo copy taken before";
    EXPECT_TRUE(prompter.records.empty());

    // Applying all-unticked rows resets the day to an empty reason and "<None>" times, and counts
    // as a second change.
    auto untick = Choices(Country::UnitedStates);
    Apply(Country::UnitedStates, true, untick);
    EXPECT_FALSE(xmas.Overnight);
    EXPECT_EQ(xmas.OvernightReason, "");
    EXPECT_EQ(xmas.OvernightStart, "<None>");
    EXPECT_EQ(xmas.OvernightEnd, "<None>");
    EXPECT_EQ(state.ChangeCount, 2);
}

TEST_F(HolidayApplyTest, ReasonsOfTheHolidayAreRewrittenSilentlyInAnyLetterCase)
{
    Build(2025, 0);
    // Each spelling differs only in letter case or in the "NN-" prefix, and each is recognised as
    // the holiday's own mark. Each is rewritten with no prompt, and because no-nap is off the new
    // reason has no prefix.
    for (const char* old : {"NN-Christmas Day", "christmas day", "nn-CHRISTMAS DAY"}) {
        TDayEntry& d = Day(2025, 11, 25);
        d.Overnight = true;
        d.OvernightReason = old;
        d.OvernightStart = "06:00PM";
        auto choices = Choices(Country::UnitedStates, "Christmas Day", "05:00PM", "09:00AM", false);
        Apply(Country::UnitedStates, true, choices);
        EXPECT_EQ(d.OvernightReason, "Christmas Day") << old;
        EXPECT_EQ(d.OvernightStart, "05:00PM") << old;
        EXPECT_TRUE(prompter.records.empty()) << old;
        EXPECT_FALSE(state.OverniteReasons.ContainsExact("Christmas Day")) << "an own mark does not add";

        // The old spelling is restored before unticking, so removal is also tested against every
        // variant and not only against the freshly written reason.
        d.OvernightReason = old;
        auto untick = Choices(Country::UnitedStates);
        Apply(Country::UnitedStates, true, untick);
        EXPECT_FALSE(d.Overnight) << old;
    }
}

TEST_F(HolidayApplyTest, AnotherReasonIsOverwrittenOnlyAfterYes)
{
    Build(2025, 0);
    TDayEntry& d = Day(2025, 11, 25);
    d.Overnight = true;
    d.OvernightReason = "Dad's weekend";
    d.OvernightStart = "06:00PM";
    d.OvernightEnd = "09:00AM";

    // The No answer is queued before Apply because the overwrite confirmation is asked during the
    // call.
    prompter.QueueAnswer(BtnNo);
    auto choices = Choices(Country::UnitedStates, "Christmas Day");
    Apply(Country::UnitedStates, true, choices);
    ASSERT_EQ(prompter.records.size(), 1u);
    // The question names the date as month and day, shows the existing reason, and breaks lines
    // with "\n\r".
    EXPECT_EQ(prompter.records[0].text, "December 25 is set to Dad's weekend.\n\rOverwrite with Christmas Day?");
    EXPECT_EQ(prompter.records[0].kind, PromptKind::Confirmation);
    EXPECT_EQ(prompter.records[0].buttons, unsigned(BtnYes | BtnNo));
    EXPECT_EQ(d.OvernightReason, "Dad's weekend");
    EXPECT_EQ(d.OvernightStart, "06:00PM");
    // A declined row is unticked in the caller's vector, which is why Apply takes the choices by
    // non-const reference.
    EXPECT_FALSE(choices[IndexOf(Country::UnitedStates, "Christmas Day")].Ticked) << "declined row unticked";

    // Unticking leaves another reason alone, without a question.
    auto untick = Choices(Country::UnitedStates);
    // An untick only removes the holiday's own reason, so "Dad's weekend" survives and no second
    // prompt is recorded.
    Apply(Country::UnitedStates, true, untick);
    EXPECT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(d.Overnight);

    prompter.QueueAnswer(BtnYes);
    choices = Choices(Country::UnitedStates, "Christmas Day");
    // After Yes, the row's default times ("07:00PM") replace the old ones and the caption joins
    // OverniteReasons.
    Apply(Country::UnitedStates, true, choices);
    EXPECT_EQ(d.OvernightReason, "Christmas Day");
    EXPECT_EQ(d.OvernightStart, "07:00PM");
    EXPECT_TRUE(state.OverniteReasons.ContainsExact("Christmas Day"));
}

TEST_F(HolidayApplyTest, DayVisitTargetLeavesTheOvernightAlone)
{
    Build(2025, 0);
    TDayEntry& d = Day(2025, 6, 4);
    d.Overnight = true;
    d.OvernightReason = "Summer";
    auto choices = Choices(Country::UnitedStates, "Independence Day", "10:00AM", "04:00PM");
    // The final false targets day visits, so the existing overnight reason "Summer" is a different
    // field and raises no question.
    Apply(Country::UnitedStates, true, choices, false);
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_EQ(d.OvernightReason, "Summer");
    EXPECT_TRUE(d.DayVisit);
    EXPECT_EQ(d.DayVisitReason, "Independence Day");
    EXPECT_TRUE(state.DayVisitReasons.ContainsExact("Independence Day"));
    EXPECT_FALSE(state.OverniteReasons.ContainsExact("Independence Day"));
}

TEST_F(HolidayApplyTest, ApplyingTheSameRowsTwiceChangesNothingAndAsksNothing)
{
    Build(2025, 0);
    auto choices = Choices(Country::Canada, "Victoria Day (Ca.)");
    // Good Friday is ticked with "<None>" times, so rows with no times must also apply cleanly.
    choices[IndexOf(Country::Canada, "Good Friday (Ca.)")] = {true, "<None>", "<None>", false};
    Apply(Country::Canada, true, choices);
    const DayList after = state.DayEntryList;
    // The second pass sees only the holiday's own marks, so the day list compares equal and
    // nothing is asked.
    Apply(Country::Canada, true, choices);
    EXPECT_EQ(state.DayEntryList, after);
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(HolidayApplyTest, EasterRowsWithNoneOrTwoDaysWarn)
{
    Build(2024, 3); // April 2024 - March 2025: no Easter Sunday
    auto choices = Choices(Country::UnitedStates, "Easter Sunday");
    Apply(Country::UnitedStates, true, choices);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompter.records[0].text, "Warning!  There were no \"Easter Sunday\" holidays\n\rwithin your yearly "
                                        "selected time period.");
    // The warning unticks the row. The row checked here is the last one of the US table.
    EXPECT_FALSE(choices.back().Ticked);
    EXPECT_EQ(state.Counters.BothYears.Overnights, 0);

    CalendarState fresh;
    // Assigning a default CalendarState drops every mark and list before the second period is
    // built.
    state = fresh;
    // April 2023 to March 2024 holds Easter on 9 April 2023 and on 31 March 2024, which gives the
    // zero-based dates checked below.
    Build(2023, 3); // April 2023 - March 2024: two
    prompter.records.clear();
    choices = Choices(Country::UnitedStates, "Easter Sunday", "07:00PM", "08:00AM", true);
    Apply(Country::UnitedStates, true, choices);
    EXPECT_EQ(Day(2023, 3, 9).OvernightReason, "NN-Easter Sunday");
    EXPECT_EQ(Day(2024, 2, 31).OvernightReason, "NN-Easter Sunday");
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text, "Warning!  There were two \"Easter Sunday\" holidays\n\rwithin your yearly "
                                        "selected time period.");
    // The Easter rows add their caption itself, once.
    EXPECT_EQ(state.OverniteReasons.Items(), std::vector<std::string>{"Easter Sunday"});
}

TEST_F(HolidayApplyTest, EasterOutsideTheTableIsExplainedOnce)
{
    // 2052 lies outside the supported Easter years. The explanation comes first and only once,
    // then each ticked Easter-based row gets its own "no holidays" warning, three prompts in all.
    Build(2052, 0);
    auto choices = Choices(Country::UnitedKingdom, "Good Friday (UK)");
    choices[IndexOf(Country::UnitedKingdom, "Easter Monday (UK)")].Ticked = true;
    Apply(Country::UnitedKingdom, true, choices);
    const auto texts = prompter.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Easter Calculation not supported for\n\rthe year 2052");
    EXPECT_EQ(texts[1], "Warning!  There were no \"Good Friday (UK)\" holidays\n\rwithin your yearly selected time "
                        "period.");
    EXPECT_NE(texts[2].find("Easter Monday (UK)"), std::string::npos);
}

TEST_F(HolidayApplyTest, UnitedKingdomNoticesOf2002)
{
    const std::string moved = "Notice... Due to Queen Elizabeth II's Golden Jubilee, holiday\n\r\"Last May Monday Bank "
                              "Holiday (UK)\"  is being moved to June 4th (in year 2002 only).";
    const std::string june = "Notice... Because you have started the year in June, May falls\n\rin year 2003 and, if "
                             "you wish to mark June 4th as a holiday, you\n\rwill need to do so manually.";
    // Each case holds the start year, the zero-based start month, which year is applied, whether
    // the bank-holiday row is ticked, and the exact prompt texts expected.
    struct Case
    {
        int year, month;
        bool firstYear, tickBankHoliday;
        std::vector<std::string> texts;
    } cases[] = {
        {2002, 0, true, true, {moved}},
        {2002, 0, true, false, {}},
        {2002, 5, true, false, {june}},
        {2002, 5, true, true, {june}},
        {2002, 0, false, true, {}},
        {2001, 0, true, true, {}},
    };
    // A January 2002 start with the row ticked gives the "moved" notice. A June 2002 start gives
    // the June notice whether or not the row is ticked. The second year (2003) and a 2001 start
    // give none.
    for (const auto& c : cases) {
        // The state is reset in each case so that marks left by the previous case cannot turn into
        // overwrite prompts.
        state = CalendarState{};
        Build(c.year, c.month);
        prompter.records.clear();
        auto choices = Choices(Country::UnitedKingdom, c.tickBankHoliday ? "Last May Monday Bank Holiday (UK)" : "");
        Apply(Country::UnitedKingdom, c.firstYear, choices);
        EXPECT_EQ(prompter.Texts(), c.texts) << c.year << "/" << c.month + 1;
    }
    // Start January 2002: the bank holiday lands on 4 June.
    state = CalendarState{};
    Build(2002, 0);
    auto choices = Choices(Country::UnitedKingdom, "Last May Monday Bank Holiday (UK)");
    choices[IndexOf(Country::UnitedKingdom, "Queen Elizabeth II's Golden Jubilee")].Ticked = true;
    Apply(Country::UnitedKingdom, true, choices);
    // In 2002 the bank holiday is written on 4 June, the jubilee on 3 June, and 27 May (the last
    // May Monday) stays unmarked.
    EXPECT_EQ(Day(2002, 5, 4).OvernightReason, "Last May Monday Bank Holiday (UK)");
    EXPECT_EQ(Day(2002, 5, 3).OvernightReason, "Queen Elizabeth II's Golden Jubilee");
    EXPECT_FALSE(Day(2002, 4, 27).Overnight);
}

TEST_F(HolidayApplyTest, DayVisitTimeCheckOfTickedRows)
{
    Build(2025, 0);
    // With a one-hour nap, 01:00PM to 02:00PM gives a 60-minute visit, which is not greater than
    // the nap, so that case fails unless no-nap is ticked.
    state.Prefs.NAPTIME = "01:00";
    const std::string head = "Error in times for holiday Flag Day!\n\r";
    struct Case
    {
        const char* pickup;
        const char* dropoff;
        bool noNap;
        std::string text; // empty: passes
    } cases[] = {
        {"<None>", "<None>", false, ""},
        {"09:00AM", "09:00AM", false,
         head + "When entering day visit times, the pickup time\n\rmust be earlier than the dropoff Time.\n\rPlease "
                "try again."},
        {"01:00PM", "02:00PM", false,
         head + "The total day visit time must be greater than\n\rthe day visit nap time.  You can either make "
                "the\n\rpickup time earlier, the dropoff time later,\n\rdecrease the day visit nap time found on the "
                "\n\rsettings form, or check the no nap check box if\n\rthe child will not be napping during this day "
                "visit."},
        {"01:00PM", "02:00PM", true, ""},
        {"10:00AM", "<None>", false,
         head + "If you enter a Pickup (Dropoff) time for a day visit,\n\ryou must also enter a Dropoff (Pickup) "
                "time.\n\rPlease try again."},
    };
    const SelectedYear year = SelectYear(state, true);
    for (const auto& c : cases) {
        prompter.records.clear();
        auto choices = Choices(Country::UnitedStates, "Flag Day", c.pickup, c.dropoff, c.noNap);
        // The false argument selects the day-visit target. The result holds the index of the first
        // failing row, and the error prompt is recorded as PromptKind::Error.
        const auto failed = CheckHolidayRowTimes(ctx, false, Country::UnitedStates, year, choices);
        EXPECT_EQ(failed.has_value(), !c.text.empty()) << c.pickup << " " << c.dropoff;
        if (!c.text.empty()) {
            EXPECT_EQ(*failed, IndexOf(Country::UnitedStates, "Flag Day"));
            EXPECT_EQ(prompter.LastText(), c.text);
            EXPECT_EQ(prompter.records.back().kind, PromptKind::Error);
        }
        // The overnight target never checks.
        EXPECT_FALSE(CheckHolidayRowTimes(ctx, true, Country::UnitedStates, year, choices));
    }
}

// The dialog's logic: rows read from the calendar, tabs, Apply guarded by the time check, leaving.
class HolidayModelTest : public HolidayApplyTest
{
};

TEST_F(HolidayModelTest, RowsShowTheCalendarExactlyAndFollowTheTabs)
{
    Build(2025, 0);
    state.OverNiteStrtTime = "06:30PM";
    state.OverNiteEndTime = "08:15AM";
    TDayEntry& x = Day(2025, 11, 25);
    x.Overnight = true;
    x.OvernightReason = "NN-Christmas Day";
    x.OvernightStart = "05:00PM";
    x.OvernightEnd = "10:00AM";
    TDayEntry& h = Day(2025, 9, 31);
    h.Overnight = true;
    h.OvernightReason = "halloween"; // another letter case: not shown ticked

    // Activate reads the rows from the calendar. The NN-prefixed Christmas shows as ticked with
    // no-nap and its own times, while unmarked or unrecognised rows default to OverNiteStrtTime.
    HolidayDialogModel m(ctx, Country::UnitedStates, true);
    m.Activate();
    EXPECT_EQ(m.Caption(), "Add/Remove OverNight Holidays");
    EXPECT_EQ(m.TabCaption(0), "Begins January 2025");
    EXPECT_EQ(m.TabCaption(1), "Begins January 2026");
    // The label reads "in January 2025" on opening but "in January of 2025" after a tab change,
    // and both wordings are asserted.
    EXPECT_EQ(m.YearLabel(), "First Year Begins in January 2025");
    const auto xi = IndexOf(Country::UnitedStates, "Christmas Day");
    const auto hi = IndexOf(Country::UnitedStates, "Halloween");
    const auto fi = IndexOf(Country::UnitedStates, "Flag Day");
    EXPECT_TRUE(m.Rows()[xi].Choice.Ticked);
    EXPECT_TRUE(m.Rows()[xi].Choice.NoNap);
    EXPECT_EQ(m.Rows()[xi].Choice.Pickup, "05:00PM");
    EXPECT_EQ(m.Rows()[xi].Choice.Dropoff, "10:00AM");
    EXPECT_FALSE(m.Rows()[hi].Choice.Ticked);
    EXPECT_EQ(m.Rows()[hi].Choice.Pickup, "06:30PM");

    // Unapplied choices vanish with a tab change.
    m.SetTicked(fi, true);
    // A tab change rereads the rows from the calendar, so the unapplied Flag Day tick is lost on
    // return.
    m.SelectYear(false);
    EXPECT_EQ(m.YearLabel(), "Second Year Begins in January of 2026");
    EXPECT_FALSE(m.Rows()[xi].Choice.Ticked);
    m.SelectYear(true);
    EXPECT_EQ(m.YearLabel(), "First Year Begins in January of 2025");
    EXPECT_FALSE(m.Rows()[fi].Choice.Ticked);

    // Apply treats the other letter case as the holiday: unticked, it is removed.
    EXPECT_TRUE(m.Apply());
    EXPECT_FALSE(h.Overnight);
    EXPECT_TRUE(x.Overnight);
    EXPECT_TRUE(m.ChangesPending());
    m.SelectYear(false);
    EXPECT_TRUE(m.ChangesPending());
}

TEST_F(HolidayModelTest, TimeBoxesPickOnlyForTickedRows)
{
    Build(2025, 0);
    // False makes this a day-visit model, which is why the second model below, built with true, is
    // the one that labels the next-day drop-off.
    HolidayDialogModel m(ctx, Country::Canada, false);
    m.Activate();
    const auto row = IndexOf(Country::Canada, "Canada Day (Ca.)");
    times.answers.push_back(std::string("09:00AM"));
    // An unticked row returns false without calling the chooser, so the queued answer stays for
    // the ticked attempt.
    EXPECT_FALSE(m.PickTime(row, true));
    EXPECT_TRUE(times.labels.empty());
    m.SetTicked(row, true);
    EXPECT_TRUE(m.PickTime(row, true));
    // A nullopt answer stands for a cancelled picker: PickTime returns false and the drop-off
    // keeps "<None>".
    times.answers.push_back(std::nullopt);
    EXPECT_FALSE(m.PickTime(row, false));
    EXPECT_EQ(times.labels, (std::vector<std::string>{"Set Start Time for Canada Day (Ca.)",
                                                       "Set End Time for Canada Day (Ca.)"}));
    EXPECT_EQ(m.Rows()[row].Choice.Pickup, "09:00AM");
    EXPECT_EQ(m.Rows()[row].Choice.Dropoff, "<None>");

    // An overnight's drop-off is the next morning's, and its picker says so.
    HolidayDialogModel nights(ctx, Country::Canada, true);
    nights.Activate();
    nights.SetTicked(row, true);
    times.labels.clear();
    times.answers = {std::string("06:00PM"), std::string("09:00AM")};
    EXPECT_TRUE(nights.PickTime(row, true));
    EXPECT_TRUE(nights.PickTime(row, false));
    EXPECT_EQ(times.labels, (std::vector<std::string>{"Set Start Time for Canada Day (Ca.)",
                                                       "Set End Time for Canada Day (Ca.) (next day)"}));

    // Pickup without drop-off: the Apply does nothing until corrected.
    EXPECT_FALSE(m.Apply());
    EXPECT_EQ(m.ErrorRow(), row);
    EXPECT_FALSE(Day(2025, 6, 1).DayVisit);
    EXPECT_EQ(state.ChangeCount, 0);
    EXPECT_FALSE(m.ChangesPending());
    times.answers.push_back(std::string("05:00PM"));
    m.PickTime(row, false);
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(Day(2025, 6, 1).DayVisitReason, "Canada Day (Ca.)");
}

TEST_F(HolidayModelTest, LeavingWithChangesPendingAsks)
{
    Build(2025, 0);
    HolidayDialogModel m(ctx, Country::UnitedKingdom, true);
    m.Activate();
    // With nothing applied, leaving by either route returns true without asking.
    EXPECT_TRUE(m.RequestCancel());
    EXPECT_TRUE(m.RequestCloseBox());
    EXPECT_TRUE(prompter.records.empty());

    m.Apply();
    prompter.QueueAnswer(BtnNo);
    // After an Apply, Cancel asks once, and No keeps the dialog. The close box asks, and on No it
    // also shows the Save/Close hint, which gives two more texts.
    EXPECT_FALSE(m.RequestCancel());
    EXPECT_EQ(prompter.LastText(), "Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?");
    prompter.QueueAnswer(BtnNo);
    EXPECT_FALSE(m.RequestCloseBox());
    const auto texts = prompter.Texts();
    EXPECT_EQ(texts[texts.size() - 2], "Closing now will cause all changes to be lost!\n\rClose anyway?");
    EXPECT_EQ(texts.back(), "Please use the \"Save/Close\" button\n\rto save your changes and close.");
    prompter.QueueAnswer(BtnYes);
    EXPECT_TRUE(m.RequestCloseBox());
    // SaveClose clears the pending flag that the earlier Apply set.
    m.SaveClose();
    EXPECT_FALSE(m.ChangesPending());
}

TEST(HolidaySections, RowsInTheirColumnsAndAlphabeticalOrder)
{
    // Maps a section's row indices back to captions through the country's table, so that order and
    // membership can be compared as text.
    auto captions = [](Country c, const HolidaySection& s) {
        std::vector<std::string> out;
        for (auto i : s.Rows)
            out.emplace_back(HolidayTable(c)[i].Caption);
        return out;
    };
    const auto us = HolidaySections(Country::UnitedStates);
    ASSERT_EQ(us.size(), 1u);
    const auto usRows = captions(Country::UnitedStates, us[0]);
    // The US has a single section of 24 rows, in alphabetical order ("April..." before
    // "Armed...").
    ASSERT_EQ(usRows.size(), 24u);
    EXPECT_EQ(usRows.front(), "April Fools's Day");
    EXPECT_EQ(usRows[1], "Armed Forces Day");
    EXPECT_EQ(usRows.back(), "Veterans Day");

    const auto uk = HolidaySections(Country::UnitedKingdom);
    ASSERT_EQ(uk.size(), 3u);
    EXPECT_EQ(uk[0].Heading, "United Kingdom National Holidays");
    EXPECT_EQ(captions(Country::UnitedKingdom, uk[0]).back(), "Queen Elizabeth II's Golden Jubilee");
    // The UK national section has 22 rows and ends with the jubilee. The second section holds the
    // two UK/Ireland rows, and Scotland sits in column 1.
    EXPECT_EQ(uk[0].Rows.size(), 22u);
    EXPECT_EQ(captions(Country::UnitedKingdom, uk[1]),
              (std::vector<std::string>{"Boyne Day (UK/Ire)", "St. Patrick's Day (UK/Ire)"}));
    EXPECT_EQ(uk[2].Heading, "Scotland");
    EXPECT_EQ(uk[2].Column, 1);

    const auto ca = HolidaySections(Country::Canada);
    std::vector<std::string> headings;
    std::size_t rows = 0;
    for (const auto& s : ca) {
        headings.push_back(std::to_string(s.Column) + " " + s.Heading);
        rows += s.Rows.size();
    }
    // Canada spreads 25 rows over 13 sections: national, Alberta, British Columbia and Manitoba in
    // column 0, and the rest in column 1. The national section has 12 rows.
    EXPECT_EQ(rows, 25u);
    EXPECT_EQ(headings, (std::vector<std::string>{
                            "0 Canadian National Level Holidays", "0 Alberta", "0 British Columbia", "0 Manitoba",
                            "1 New Brunswick", "1 Newfoundland", "1 Northwest Territories", "1 Nova Scotia",
                            "1 Ontario", "1 Prince Edward Island", "1 Quebec", "1 Saskatchewan", "1 Yukon"}));
    EXPECT_EQ(captions(Country::Canada, ca[1]),
              (std::vector<std::string>{"Alberta Family Day (Ca./Alberta)", "Heritage Day (Ca./Alberta)"}));
    EXPECT_EQ(ca[0].Rows.size(), 12u);
}

} // namespace
} // namespace hs
