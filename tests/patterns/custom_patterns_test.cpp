/*
 * Tests the custom pattern dialog, where a line of the form "name | letters" repeats its letters
 * day by day from the "Start On" date. In that cycle O marks an overnight, D marks a day visit and
 * any other letter leaves the day alone. The fixture prepares the dialog from the calendar state,
 * loads a list, chooses one line and fills the range combos. Each test then calls
 * ApplyCustomPattern, RemoveCustomPattern or UndoPattern and checks the days, counts and messages.
 * Overwrite questions are answered from the scripted prompter's queue, in the order they are
 * asked.
 */
#include "pattern_fixture.h"

#include "patterns/common_schedules.h"
#include "patterns/custom_pats.h"
#include "patterns/custom_patterns.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace hs;
using Days = std::vector<std::string>;
using Lines = std::vector<std::string>;

namespace {

// A January 2025 .. December 2026 calendar and the custom pattern dialog with one pattern chosen.
struct CustomFixture : PatternFixture
{
    // Dialog state shared by every step of a test; Choose re-prepares it, so a fresh Choose resets
    // the alias to the chosen line's name.
    CustomPatternsState dialog;

    // The order matters: Prepare copies the calendar's default times into the dialog, Load
    // replaces the list with the single line, and only then can index 0 be chosen. Settings such
    // as state.OverNiteEndTime must therefore be made before Choose.
    void Choose(const std::string& line)
    {
        PrepareCustomPatterns(dialog, state);
        LoadCustomPatternList(dialog, {line});
        ChooseCustomPattern(dialog, 0, prompter);
    }

    // Month and year go in before RangeSideChanged, and the day only after it, so nothing that
    // call does to the day combo can overwrite the day being set.
    void Range(int y1, int m1, int d1, int y2, int m2, int d2)
    {
        PatternRange& r = dialog.range;
        r.FirstMonth.text = MonthOf(m1);
        r.FirstYear.text = std::to_string(y1);
        RangeSideChanged(r.FirstMonth, r.FirstDay, r.FirstYear);
        r.FirstDay.text = std::to_string(d1);
        r.LastMonth.text = MonthOf(m2);
        r.LastYear.text = std::to_string(y2);
        RangeSideChanged(r.LastMonth, r.LastDay, r.LastYear);
        r.LastDay.text = std::to_string(d2);
    }

    // "pickup-dropoff" of an overnight.
    std::string Stay(int y, int m, int d)
    {
        // A day with no time on one side shows "<None>" there, e.g. "06:00PM-<None>" for the first
        // night of a longer stay.
        return Day(y, m, d).OvernightStart + "-" + Day(y, m, d).OvernightEnd;
    }
};

} // namespace

// A seven-letter cycle with one O starting on Friday 3 January lands on 3, 10 and 17; the next O
// would be on 24, past the range. Each one-night stay gets both the pick-up and the drop-off time.
TEST_F(CustomFixture, WeeklyOvernightOverThreeWeeksFromAFriday)
{
    Choose("Fridays | ONNNNNN");
    EXPECT_EQ(dialog.Alias, "Fridays");
    Range(2025, 1, 3, 2025, 1, 23); // Friday 3 .. Thursday 23 January
    const CustomPatternResult r = ApplyCustomPattern(dialog, ctx);
    EXPECT_EQ(Marked(PatternKind::Overnight), (Days{"2025-01-03", "2025-01-10", "2025-01-17"}));
    for (int d : {3, 10, 17}) {
        EXPECT_EQ(Stay(2025, 1, d), "06:00PM-08:00AM");
        EXPECT_EQ(Day(2025, 1, d).OvernightReason, "Fridays");
    }
    EXPECT_EQ(r.message,
              "List of \"Fridays\" has been applied.\n\r\n\rThere were 3 Overnight Stays added.\n\rThere "
              "were 0 Day Visits Added.");
    EXPECT_EQ(prompter.LastText(), r.message);
    // One Apply counts as exactly one change to the calendar, whatever the number of days marked.
    EXPECT_EQ(state.ChangeCount, 1);
    EXPECT_FALSE(dialog.NothingPending);
    EXPECT_TRUE(state.OverniteReasons.ContainsExact("Fridays"));
    EXPECT_EQ(state.Counters.BothYears.Overnights, 3);
}

// The 14-day cycle repeats on days 0, 14, 28 and 42, i.e. January 1, 15, 29 and February 12. The
// last run is cut after two nights because February 13 is the range end.
TEST_F(CustomFixture, FourteenDayCycleOfThreeNightStaysCutByTheRangeEnd)
{
    Choose("Alternate | OOONNNNNNNNNNN");
    Range(2025, 1, 1, 2025, 2, 13);
    ApplyCustomPattern(dialog, ctx);
    EXPECT_EQ(Marked(PatternKind::Overnight),
              (Days{"2025-01-01", "2025-01-02", "2025-01-03", "2025-01-15", "2025-01-16", "2025-01-17",
                    "2025-01-29", "2025-01-30", "2025-01-31", "2025-02-12", "2025-02-13"}));
    for (int d : {1, 15, 29}) {
        // A run of consecutive O letters is one stay: pick-up on its first night, drop-off on its
        // last, and "<None>" on both sides of the nights in between.
        EXPECT_EQ(Stay(2025, 1, d), "06:00PM-<None>");
        EXPECT_EQ(Stay(2025, 1, d + 1), "<None>-<None>");
        EXPECT_EQ(Stay(2025, 1, d + 2), "<None>-08:00AM");
    }
    EXPECT_EQ(Stay(2025, 2, 12), "06:00PM-<None>");
    EXPECT_EQ(Stay(2025, 2, 13), "<None>-08:00AM"); // cut by the range end: the drop-off is on its last day
}

// A single O repeats on every day, so the whole range is one stay with a mark count of d2 - d1 +
// 1, e.g. 7 for March 3..9.
TEST_F(CustomFixture, OneLetterMakesOneStayOverTheWholeRange)
{
    struct Case
    {
        int y1, m1, d1, y2, m2, d2;
        std::string endTime;
        std::string lastStay;
    } cases[] = {
        {2025, 3, 3, 2025, 3, 9, "08:00AM", "<None>-08:00AM"},
        {2026, 12, 28, 2026, 12, 31, "08:00AM", "<None>-12:00AM"}, // the calendar's last day ends at midnight
        {2026, 12, 28, 2026, 12, 31, "<None>", "<None>-<None>"},
    };
    for (const Case& c : cases) {
        // The calendar is rebuilt for each case so the marks of the previous case do not carry
        // over.
        Build(2025, 0);
        // This is set before Choose because Prepare takes the default times from the state. With
        // "<None>" the calendar's last day also keeps "<None>" instead of midnight.
        state.OverNiteEndTime = c.endTime;
        Choose("Stay | O");
        Range(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2);
        ApplyCustomPattern(dialog, ctx);
        const Days marked = Marked(PatternKind::Overnight);
        ASSERT_EQ(marked.size(), static_cast<std::size_t>(c.d2 - c.d1 + 1));
        EXPECT_EQ(Stay(c.y1, c.m1, c.d1), "06:00PM-<None>");
        for (int d = c.d1 + 1; d < c.d2; ++d)
            EXPECT_EQ(Stay(c.y1, c.m1, d), "<None>-<None>");
        EXPECT_EQ(Stay(c.y2, c.m2, c.d2), c.lastStay);
    }
}

// Every range here is the single day June 10, so only the first letter of each pattern can act.
TEST_F(CustomFixture, SingleDayRangesAndMixedLetters)
{
    struct Case
    {
        std::string letters;
        std::string stay;
        bool dayVisit;
        std::size_t marks;
    } cases[] = {
        {"OO", "06:00PM-<None>", false, 1}, // the next letter goes on; a first day is never the range end
        {"ON", "06:00PM-08:00AM", false, 1},
        {"D", "<None>-<None>", true, 1},
        {"N", "<None>-<None>", false, 0},
    };
    for (const Case& c : cases) {
        Build(2025, 0);
        Choose("One | " + c.letters);
        Range(2025, 6, 10, 2025, 6, 10);
        ApplyCustomPattern(dialog, ctx);
        EXPECT_EQ(Stay(2025, 6, 10), c.stay) << c.letters;
        EXPECT_EQ(Day(2025, 6, 10).DayVisit, c.dayVisit) << c.letters;
        EXPECT_EQ(Marked(PatternKind::Overnight).size() + Marked(PatternKind::DayVisit).size(), c.marks)
            << c.letters;
    }

    // Visits carry both times; letters other than O and D (a lower-case one too) leave their days alone.
    Build(2025, 0);
    // Over June 2..11 the five-letter cycle gives O on 2 and 7 and D on 3 and 8. The x, the
    // lower-case o and the N on 4, 5, 6, 9, 10 and 11 mark nothing.
    Choose("Mix | ODxoN");
    Range(2025, 6, 2, 2025, 6, 11);
    const CustomPatternResult r = ApplyCustomPattern(dialog, ctx);
    EXPECT_EQ(Marked(PatternKind::Overnight), (Days{"2025-06-02", "2025-06-07"}));
    EXPECT_EQ(Marked(PatternKind::DayVisit), (Days{"2025-06-03", "2025-06-08"}));
    EXPECT_EQ(Stay(2025, 6, 2), "06:00PM-08:00AM");
    EXPECT_EQ(Day(2025, 6, 3).DayVisitStart + "-" + Day(2025, 6, 3).DayVisitEnd, "10:00AM-04:00PM");
    EXPECT_EQ(Day(2025, 6, 3).DayVisitReason, "Mix");
    EXPECT_TRUE(state.DayVisitReasons.ContainsExact("Mix"));
    EXPECT_EQ(r.overnights, 2);
    EXPECT_EQ(r.dayVisits, 2);
}

// Pre-marked days are set here so that the pattern meets them: a real reason on 6 and 10, remarks
// starting with "*" on 8 and 7.
TEST_F(CustomFixture, OverwriteQuestionCountsOnlyReplacedRemarks)
{
    Choose("Weekly | OD");
    Range(2025, 1, 6, 2025, 1, 11); // Monday .. Saturday: O on 6, 8, 10; D on 7, 9, 11
    for (auto [d, reason] : {std::pair{6, "School"}, std::pair{8, "*note"}, std::pair{10, "Camp"}}) {
        Day(2025, 1, d).Overnight = true;
        Day(2025, 1, d).OvernightReason = reason;
    }
    Day(2025, 1, 7).DayVisit = true;
    Day(2025, 1, 7).DayVisitReason = "*call";

    // Answers are consumed in the order the questions arise: the first question is about day 6 and
    // the second about day 7. No further answer is queued, so no later question can be asked.
    prompter.QueueAnswer(BtnNo);       // 6
    prompter.QueueAnswer(BtnYesToAll); // 7
    const CustomPatternResult r = ApplyCustomPattern(dialog, ctx);
    // 6 kept; 8 replaced a remark and counts; 10 replaced a counted mark (silently, after Yes to All) and
    // does not.
    EXPECT_EQ(r.overnights, 1);
    EXPECT_EQ(r.dayVisits, 3); // 7 replaced a remark, 9 and 11 were free
    EXPECT_EQ(Day(2025, 1, 6).OvernightReason, "School");
    EXPECT_EQ(Day(2025, 1, 8).OvernightReason, "Weekly");
    EXPECT_EQ(Day(2025, 1, 10).OvernightReason, "Weekly");
    EXPECT_EQ(Stay(2025, 1, 8), "06:00PM-08:00AM");
    const Lines texts = prompter.Texts();
    // Two overwrite questions plus one more text; after Yes to All, days 8, 9, 10 and 11 are
    // handled without a question.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "MONDAY, January 6  is already marked as an Overnight because of School.\n"
                        "Overwrite it with Weekly?");
    EXPECT_EQ(texts[1], "TUESDAY, January 7  is already marked as a day visit  because of *call.\n"
                        "Overwrite it with Weekly?");
}

// Day 4 holds a foreign reason; Cancel at its question ends the run, and days 5..10 are never
// reached.
TEST_F(CustomFixture, CancelInTheQuestionKeepsTheDaysHandledSoFar)
{
    Choose("Daily | O");
    Range(2025, 1, 1, 2025, 1, 10);
    Day(2025, 1, 4).Overnight = true;
    Day(2025, 1, 4).OvernightReason = "Camp";
    prompter.QueueAnswer(BtnCancel);
    const CustomPatternResult r = ApplyCustomPattern(dialog, ctx);
    // Day 4 is still an overnight only because of its old mark, which keeps "Camp"; just days 1..3
    // count as added.
    EXPECT_EQ(Marked(PatternKind::Overnight), (Days{"2025-01-01", "2025-01-02", "2025-01-03", "2025-01-04"}));
    EXPECT_EQ(Day(2025, 1, 4).OvernightReason, "Camp");
    EXPECT_EQ(r.overnights, 3);
    const Lines texts = prompter.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Custom Pattern application terminated by operator request.");
    EXPECT_EQ(texts[2], r.message);
}

// Two applies give the long alias on O 6, 8, 10 and D 7, 9, 11, and "Weekly" on O 13 and D 14. The
// long alias is stored and later matched in full.
TEST_F(CustomFixture, RemoveMatchesTheReasonExactlyInsideTheRange)
{
    Choose("Weekly | OD");
    dialog.Alias = "A reason that is clearly longer than fifty characters in all";
    Range(2025, 1, 6, 2025, 1, 11);
    ApplyCustomPattern(dialog, ctx);
    Choose("Weekly | OD");
    Range(2025, 1, 13, 2025, 1, 14);
    ApplyCustomPattern(dialog, ctx); // "Weekly" on 13 (O) and 14 (D)
    state.ChangeCount = 0;

    // A removal matches the reason case-sensitively, so "weekly" finds neither "Weekly" nor
    // anything else. The dialog still counts as no longer pending, but the calendar's change count
    // stays 0.
    dialog.Alias = "weekly";
    Range(2025, 1, 1, 2025, 1, 31);
    CustomPatternResult r = RemoveCustomPattern(dialog, ctx);
    EXPECT_EQ(r.overnights + r.dayVisits, 0);
    EXPECT_EQ(state.ChangeCount, 0);
    EXPECT_FALSE(dialog.NothingPending);

    dialog.Alias = "A reason that is clearly longer than fifty characters in all";
    // Starting on the 7th leaves the overnight of the 6th outside the range: removed are O 8 and
    // 10 and D 7, 9 and 11, while the "Weekly" days 13 and 14 do not match.
    Range(2025, 1, 7, 2025, 1, 31);
    r = RemoveCustomPattern(dialog, ctx);
    EXPECT_EQ(r.message, "List of \"" + dialog.Alias +
                             "\" has been removed.\n\r\n\rThere were 2 Overnight Stays "
                             "removed.\n\rThere were 3 Day Visits removed.");
    EXPECT_EQ(Marked(PatternKind::Overnight), (Days{"2025-01-06", "2025-01-13"}));
    EXPECT_EQ(Marked(PatternKind::DayVisit), (Days{"2025-01-14"}));
    const TDayEntry& cleared = Day(2025, 1, 8);
    EXPECT_EQ(cleared.OvernightReason, "");
    // A removed overnight gets its reason emptied and both times reset to "<None>".
    EXPECT_EQ(cleared.OvernightStart + cleared.OvernightEnd, "<None><None>");
    EXPECT_EQ(state.ChangeCount, 1);
}

// A copy of the days is taken so the test can prove that no refused call touched them.
TEST_F(CustomFixture, RefusalsLeaveTheDaysAlone)
{
    const DayList before = state.DayEntryList;
    PrepareCustomPatterns(dialog, state);
    // The first line has a name but no letters, so choosing it still leaves nothing to apply.
    LoadCustomPatternList(dialog, {"Empty | ", "A | O"});
    // Nothing chosen, then a pattern without letters.
    EXPECT_FALSE(ApplyCustomPattern(dialog, ctx).done);
    EXPECT_EQ(prompter.LastText(), "Please select a custom pattern and try again.");
    EXPECT_FALSE(RemoveCustomPattern(dialog, ctx).done);
    EXPECT_EQ(prompter.LastText(), "Please select a list and try again.");
    ChooseCustomPattern(dialog, 0, prompter);
    EXPECT_FALSE(ApplyCustomPattern(dialog, ctx).done);
    EXPECT_EQ(prompter.LastText(), "Please select a custom pattern and try again.");

    // A bad range: the checks' message and the combo to correct; Undo is offered all the same.
    ChooseCustomPattern(dialog, 1, prompter);
    dialog.range.FirstDay.text = "x";
    // Only the day text is bad; month and year still hold what the dialog opened with.
    const CustomPatternResult r = ApplyCustomPattern(dialog, ctx);
    EXPECT_EQ(r.focus, 2);
    EXPECT_EQ(prompter.LastText(),
              "Invalid entry \"x\" found in \"Start On\" day.\n\rPlease correct and try again.");
    EXPECT_TRUE(dialog.UndoEnabled);
    EXPECT_TRUE(dialog.NothingPending);
    EXPECT_EQ(state.DayEntryList, before);
    EXPECT_EQ(state.ChangeCount, 0);

    // Once the calendar is cleared, both buttons refuse before they look at the pattern or the
    // range.
    state.ClearCalendar();
    EXPECT_FALSE(ApplyCustomPattern(dialog, ctx).done);
    EXPECT_EQ(prompter.LastText(), "Error!  Create a Calendar before\n\r applying a custom pattern.");
    EXPECT_FALSE(RemoveCustomPattern(dialog, ctx).done);
    EXPECT_EQ(prompter.LastText(), "Error!  Create a Calendar before\n\r removing a repeat pattern list.");
}

TEST_F(CustomFixture, UndoTakesBackTheLastApplyOnce)
{
    // No Range call: Apply uses the range the dialog opened with.
    Choose("Weekly | OD");
    const DayList before = state.DayEntryList;
    ApplyCustomPattern(dialog, ctx);
    ASSERT_EQ(state.ChangeCount, 1);
    UndoPattern(dialog, ctx);
    EXPECT_EQ(state.DayEntryList, before);
    EXPECT_EQ(state.ChangeCount, 0);
    EXPECT_FALSE(dialog.UndoEnabled);
}

TEST_F(CustomFixture, OpeningTakesThePatternsFileAndTheDefaultTimes)
{
    // The process id keeps parallel test runs from sharing a folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hs_custom_open_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ctx.ClientFolder = dir;
    dialog.Alias = "kept";
    // Without a patterns file the user has no patterns of their own, and the common schedules are there to
    // apply: the dialog opens without a word.
    EXPECT_TRUE(OpenCustomPatterns(dialog, ctx));
    EXPECT_TRUE(prompter.Texts().empty());
    EXPECT_TRUE(dialog.PatternList.empty());
    EXPECT_TRUE(dialog.ApplyEnabled);

    // Written in binary mode so the CRLF endings reach the reader as they are; the list shows the
    // lines without their "\r".
    std::ofstream(dir / "CUSTOMPATS.TXT", std::ios::binary) << "Weekends | OONDDD\r\nBad!Name | O\r\n";
    state.OverNiteStrtTime = "07:00PM";
    // Reopening reloads the list without choosing a line and keeps the typed alias, but it takes
    // the start time from the state as it is now.
    ASSERT_TRUE(OpenCustomPatterns(dialog, ctx));
    EXPECT_EQ(dialog.PatternList, (Lines{"Weekends | OONDDD", "Bad!Name | O"}));
    EXPECT_FALSE(dialog.PatternChosen);
    EXPECT_EQ(dialog.Alias, "kept");
    EXPECT_EQ(dialog.ONStrtTime, "07:00PM");
    EXPECT_EQ(dialog.DVEndTime, "04:00PM");
    // The range ends with the calendar's last month, December 2026.
    EXPECT_EQ(dialog.range.LastMonth.text, "December");
    EXPECT_EQ(dialog.range.LastYear.text, "2026");

    // A hand-edited name cannot carry "!" into the client file as a reason.
    ChooseCustomPattern(dialog, 1, prompter);
    // The stored reason is cut to "Bad", the part before the "!", while the letters are kept
    // whole.
    EXPECT_EQ(dialog.Alias, "Bad");
    EXPECT_EQ(dialog.ChosenLetters, "O");
    std::filesystem::remove_all(dir);
}

TEST(CustomPatternPickers, TitlesAndLabels)
{
    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    // A minimal context: the two callbacks do nothing and SystemToday supplies the date.
    AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};
    CustomPatternsState dialog;
    dialog.DVEndTime = "04:00PM";
    // The first pick returns a time and is accepted; the second returns nothing, as a dismissed
    // picker would, so the call reports false and ONStrtTime stays as it was.
    times.answers = {std::string("05:30PM"), std::nullopt};
    EXPECT_TRUE(PickCustomPatternTime(dialog, ctx, CustomTimeField::DVEndTime));
    EXPECT_FALSE(PickCustomPatternTime(dialog, ctx, CustomTimeField::ONStrtTime));
    EXPECT_EQ(dialog.DVEndTime, "05:30PM");
    EXPECT_EQ(times.labels,
              (Lines{"Set End Time for Custom Pattern", "Set Start Time for Overnight Stay Custom Pattern"}));
    EXPECT_EQ(CustomPickerTitle(CustomTimeField::DVStrtTime), "Set Custom Pattern Start Times");
    EXPECT_EQ(CustomPickerLabel(CustomTimeField::DVStrtTime), "Set Start Time for Day Visit Custom Pattern");
    EXPECT_EQ(CustomPickerTitle(CustomTimeField::ONEndTime), "Set Custom Pattern End Times");
}

namespace {

// The common schedules as they are known in mediation, written out here as a user would type them; and the
// share of nights each gives the non-custodial parent.
struct KnownSchedule
{
    // Must line up index for index with kCommonSchedules; both table-driven tests rely on this
    // order.
    const char* line;
    // Share of the cycle's letters that are O, e.g. 2 of 7 for "Every weekend" is 28.6 and 2 of 21
    // for every third weekend is 9.5. D letters do not count as nights.
    double nightsPercent;
};
const KnownSchedule kKnownSchedules[] = {
    {"Alternating weeks | OOOOOOONNNNNNN", 50.0},
    {"2-2-3 | OONNOOONNOONNN", 50.0},
    {"2-2-5-5 | OONNOOOOONNNNN", 50.0},
    {"3-4-4-3 | OOONNNNOOOONNN", 50.0},
    {"5-2-2-5 | OOOOONNOONNNNN", 50.0},
    {"Every other weekend | OONNNNNNNNNNNN", 14.3},
    {"Every other weekend and a midweek overnight | OONNNONNNNNNON", 28.6},
    {"Every other weekend and a midweek visit | OONNNDNNNNNNDN", 14.3},
    {"Every weekend | OONNNNN", 28.6},
    {"Extended weekends | OOONNNN", 42.9},
    {"Every third weekend | OONNNNNNNNNNNNNNNNNNN", 9.5},
};

} // namespace

// A built-in schedule is applied exactly as the user's pattern of the same letters: the same days, times,
// reasons, counts and message, and its name as the default reason.
TEST_F(CustomFixture, EveryCommonScheduleAppliesAsTheSameLettersTypedByTheUser)
{
    // Guards the index pairing used below and in the next test.
    ASSERT_EQ(std::size(kKnownSchedules), kCommonSchedules.size());
    for (std::size_t i = 0; i < kCommonSchedules.size(); ++i) {
        const RepeatPattern typed = SplitPatternLine(kKnownSchedules[i].line);
        SCOPED_TRACE(typed.name);
        // Over a range that starts on a Friday and ends inside a cycle, with a marked day to overwrite.
        auto apply = [&](auto choose) {
            Build(2025, 0);
            Day(2025, 3, 21).Overnight = true;
            Day(2025, 3, 21).OvernightReason = "*call";
            prompter = ScriptedPrompter();
            choose();
            Range(2025, 3, 7, 2025, 6, 18);
            const CustomPatternResult r = ApplyCustomPattern(dialog, ctx);
            return std::tuple{state.DayEntryList, r.message,
                              r.overnights,       r.dayVisits,
                              dialog.Alias,       state.OverniteReasons.ContainsExact(typed.name)};
        };
        const auto builtIn = apply([&] {
            PrepareCustomPatterns(dialog, state);
            LoadCustomPatternList(dialog, {});
            ChooseCommonSchedule(dialog, static_cast<int>(i), prompter);
        });
        const auto users = apply([&] { Choose(kKnownSchedules[i].line); });
        EXPECT_EQ(std::get<4>(builtIn), typed.name);
        EXPECT_TRUE(std::get<5>(builtIn));
        EXPECT_GT(std::get<2>(builtIn), 0);
        // The comparison covers the whole day list, the message, both counts, the alias and
        // whether the name joined the overnight reasons.
        EXPECT_TRUE(builtIn == users);
    }
}

// Laid over a whole two-year calendar, each schedule gives the non-custodial parent its share of the nights.
TEST_F(CustomFixture, CommonSchedulesGiveTheirShareOfNightsOverTwoYears)
{
    for (std::size_t i = 0; i < kCommonSchedules.size(); ++i) {
        const CommonSchedule& schedule = kCommonSchedules[i];
        SCOPED_TRACE(std::string(schedule.name));
        // With the dialog's default range, the whole calendar from March 2025 to February 2027 is
        // covered. That is 365 + 365 = 730 days, with no February 29 in between.
        Build(2025, 2); // March 2025 .. February 2027
        PrepareCustomPatterns(dialog, state);
        ChooseCommonSchedule(dialog, static_cast<int>(i), prompter);
        ASSERT_TRUE(
            ApplyCustomPattern(dialog, ctx).done); // the whole calendar: the range the dialog opens with
        const TCounters& both = state.Counters.BothYears;
        ASSERT_EQ(both.Days, 730);
        // The tolerance of one point covers a range that is not a whole number of cycles.
        EXPECT_NEAR(100.0 * both.Overnights / both.Days, kKnownSchedules[i].nightsPercent, 1.0);
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.1f%%", kKnownSchedules[i].nightsPercent);
        EXPECT_EQ(NightShareText(schedule.letters), shown);
    }
    EXPECT_EQ(NightShareText(""), "0.0%");
    // Of "OoD" only the capital O is a night, 1 of 3 letters, shown as "33.3%".
    EXPECT_EQ(NightShareText("OoD"), "33.3%"); // only what Apply makes an overnight counts
    // The lookup ignores case, but a name followed by a separator is not found.
    EXPECT_EQ(FindCommonSchedule("EVERY WEEKEND"), &kCommonSchedules[8]);
    EXPECT_EQ(FindCommonSchedule("Every weekend |"), nullptr);
}

// The strip of the chosen cycle begins on the weekday of "Start On" and marks what Apply marks.
TEST_F(CustomFixture, ChosenCycleStartsOnTheWeekdayOfStartOn)
{
    // Cycle of five: O O D N o, starting on Friday 7 March.
    Choose("Mixed | OODNo");
    Range(2025, 3, 7, 2025, 3, 31); // Friday
    const std::vector<CycleDay> cycle = ChosenCycle(dialog);
    ASSERT_EQ(cycle.size(), 5u);
    const CycleMark expected[] = {CycleMark::Overnight, CycleMark::Overnight, CycleMark::DayVisit,
                                  CycleMark::Neither, CycleMark::Neither};
    for (std::size_t d = 0; d < cycle.size(); ++d) {
        EXPECT_EQ(cycle[d].mark, expected[d]) << d;
        // Weekdays count from Monday as 0, so Friday is 4 and the strip runs 4, 5, 6, 0, 1.
        EXPECT_EQ(cycle[d].weekday, static_cast<int>((4 + d) % 7)) << d; // Fr Sa Su Mo Tu
    }
    // Apply agrees: O on 7 and 8, D on 9, nothing for the lower-case letter.
    ApplyCustomPattern(dialog, ctx);
    EXPECT_EQ(Marked(PatternKind::Overnight),
              (Days{"2025-03-07", "2025-03-08", "2025-03-12", "2025-03-13", "2025-03-17", "2025-03-18",
                    "2025-03-22", "2025-03-23", "2025-03-27", "2025-03-28"}));
    EXPECT_EQ(Marked(PatternKind::DayVisit).front(), "2025-03-09");

    // Typed texts count as the user sees them; a start that is not a date leaves the weekdays out.
    dialog.range.FirstMonth.text = "march";
    dialog.range.FirstDay.text = "10";
    EXPECT_EQ(StartOnWeekday(dialog.range), 0);
    EXPECT_EQ(ChosenCycle(dialog).front().weekday, 0);
    for (const char* day : {"31", "x", ""}) {
        dialog.range.FirstMonth.text = "April";
        dialog.range.FirstDay.text = day;
        EXPECT_EQ(StartOnWeekday(dialog.range), -1) << day;
    }
    EXPECT_EQ(ChosenCycle(dialog).front().weekday, -1);
    // Reloading the list drops the chosen line, so there is no cycle to show.
    LoadCustomPatternList(dialog, {});
    EXPECT_TRUE(ChosenCycle(dialog).empty());
}
