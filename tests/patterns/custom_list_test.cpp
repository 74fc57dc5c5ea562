/*
 * Tests the custom list dialog against a calendar built by the pattern fixture. Covered are dated
 * "ON" and "DV" lines applied to or removed from days, the overwrite questions and their answers,
 * warnings for items outside the calendar, undo and the change count, template file checks, file
 * choosing and time picking. SetUp opens the dialog and copies the four default times from the
 * calendar state into it. Each test then fills CustomDates through Load, which returns every index
 * so the whole list counts as selected. Results are read back through Day entries, the scripted
 * prompter's records, and the counts and messages in CustomListResult.
 */
#include "pattern_fixture.h"

#include "patterns/custom_list.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <unistd.h>

using namespace hs;
namespace fs = std::filesystem;

namespace {

// Joins the fixture's calendar, context and prompter with one dialog state and a scratch folder
// for template files.
struct CustomListFixture : PatternFixture
{
    // Shared by every call in a test; each Load replaces its CustomDates, so cases in a loop do
    // not see the previous case's lines.
    CustomListDialogState dialog;
    // Named with the process id so test processes running at once do not share files; TearDown
    // removes it with everything written there.
    fs::path dir;

    void SetUp() override
    {
        // The base SetUp comes first so the calendar state holds its times before they are copied
        // into the dialog.
        PatternFixture::SetUp();
        dir = fs::temp_directory_path() / ("custom_list_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The four time copies come after this call, so the dialog's times equal the state's
        // whatever the opening sets.
        PrepareCustomListOpening(dialog);
        dialog.OverNiteStrtTime = state.OverNiteStrtTime;
        dialog.OverNiteEndTime = state.OverNiteEndTime;
        dialog.DayVisitStrtTime = state.DayVisitStrtTime;
        dialog.DayVisitEndTime = state.DayVisitEndTime;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes in binary mode so "\r\n" reaches the file unchanged; the temporary stream closes at
    // the end of the statement, before the path is returned and read.
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }

    // Loads the lines and selects them all.
    std::vector<std::size_t> Load(std::vector<std::string> lines)
    {
        // The list is replaced, not appended to; the returned indices are 0 to n-1, e.g. three
        // lines give {0, 1, 2}.
        dialog.CustomDates = std::move(lines);
        std::vector<std::size_t> all;
        for (std::size_t i = 0; i < dialog.CustomDates.size(); ++i)
            all.push_back(i);
        return all;
    }

    // A start and end pair with defaulted equality and a printer, so a failed EXPECT_EQ shows e.g.
    // "{06:00PM, <None>}".
    struct Times
    {
        std::string start, end;
        bool operator==(const Times&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Times& t)
        {
            return out << "{" << t.start << ", " << t.end << "}";
        }
    };
    // Reports a non-fatal failure when the day holds no overnight, yet still returns its times so
    // the caller's comparison reports as well.
    Times Overnight(int y, int m, int d)
    {
        const TDayEntry& e = Day(y, m, d);
        EXPECT_TRUE(e.Overnight);
        return {e.OvernightStart, e.OvernightEnd};
    }
};

} // namespace

// Consecutive nights with one reason form one stay: the first night keeps the start, the last
// keeps the end, and nights between get "<None>" for both; a different reason, a same-day visit or
// a missing day splits them.
TEST_F(CustomListFixture, ConsecutiveOvernightsOfOneReasonBecomeOneStay)
{
    // March 7, 2025 is a Friday.
    struct Case
    {
        std::vector<std::string> lines;
        // Index 0 to 2 is March 7 to 9; an empty Times means that day must hold no overnight at
        // all.
        std::vector<Times> times; // Friday, Saturday, Sunday
    };
    const Case cases[] = {
        {{"ON March 07, 2025 Camp", "ON March 08, 2025 Camp", "ON March 09, 2025 Camp"},
         {{"06:00PM", "<None>"}, {"<None>", "<None>"}, {"<None>", "08:00AM"}}},
        {{"ON March 07, 2025 Camp", "ON March 08, 2025 Trip", "ON March 09, 2025 Camp"},
         {{"06:00PM", "08:00AM"}, {"06:00PM", "08:00AM"}, {"06:00PM", "08:00AM"}}},
        // Converted lines (two blanks, day as written) join the same way.
        {{"ON March 7,  2025 Camp", "ON March 8,  2025 Camp", "ON March 9,  2025 Camp"},
         {{"06:00PM", "<None>"}, {"<None>", "<None>"}, {"<None>", "08:00AM"}}},
        // A day visit of the same day between them ends the stay on its own day.
        {{"ON March 07, 2025 Camp", "DV March 07, 2025 Camp", "ON March 08, 2025 Camp",
          "ON March 09, 2025 Camp"},
         {{"06:00PM", "08:00AM"}, {"06:00PM", "<None>"}, {"<None>", "08:00AM"}}},
        // A gap of a day is two stays.
        {{"ON March 07, 2025 Camp", "ON March 09, 2025 Camp"},
         {{"06:00PM", "08:00AM"}, {}, {"06:00PM", "08:00AM"}}},
    };
    for (const Case& c : cases) {
        // The calendar is rebuilt for each case so marks written by the previous case do not
        // remain.
        Build(2025, 0);
        const CustomListResult r = ApplyCustomList(dialog, ctx, Load(c.lines));
        for (int d = 0; d < 3; ++d) {
            // Names the failing case by its middle line, which differs between cases, and by the
            // day of March.
            SCOPED_TRACE(c.lines[1] + " day " + std::to_string(7 + d));
            if (c.times[static_cast<std::size_t>(d)].start.empty())
                EXPECT_FALSE(Day(2025, 3, 7 + d).Overnight);
            else
                EXPECT_EQ(Overnight(2025, 3, 7 + d), c.times[static_cast<std::size_t>(d)]);
        }
        // The expected reason is the last word of the middle line, e.g. "ON March 08, 2025 Trip"
        // gives "Trip"; in the gap case March 8 holds no overnight and is skipped.
        if (Day(2025, 3, 8).Overnight) {
            EXPECT_EQ(Day(2025, 3, 8).OvernightReason, c.lines[1].substr(c.lines[1].rfind(' ') + 1));
        }
        // Every line here is inside the calendar and no day was marked before, so each line counts
        // once, e.g. 4 in the day-visit case.
        EXPECT_EQ(r.overnights + r.dayVisits, static_cast<int>(c.lines.size()));
    }
}

TEST_F(CustomListFixture, ApplyWritesTimesReasonsAndReportsOutOfRangeItems)
{
    // Zeroed so the expectation of 1 below shows that one Apply counts as one change, however many
    // days it marks.
    state.ChangeCount = 0;
    // Two of the four lines cannot be placed: one lies past the calendar's end and February 30 is
    // no date; each yields a warning and no count.
    const CustomListResult r =
        ApplyCustomList(dialog, ctx,
                        Load({"ON April 01, 2030 Far away", "DV May 05, 2025 Zoo!day",
                              "ON February 30, 2025 Nonsense", "ON December 31, 2026 New Year"}));
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{
                  "Warning, Far away dated April 01, 2030 is\n\rout of the calendar range and cannot "
                  "be applied.",
                  "Warning, Nonsense dated February 30, 2025 is\n\rout of the calendar range and "
                  "cannot be applied."}));
    const TDayEntry& zoo = Day(2025, 5, 5);
    EXPECT_TRUE(zoo.DayVisit);
    EXPECT_EQ(zoo.DayVisitReason, "Zoo"); // "!" separates the client file's fields
    // These are the dialog's day visit times, copied from the state in SetUp.
    EXPECT_EQ(zoo.DayVisitStart, "10:00AM");
    EXPECT_EQ(zoo.DayVisitEnd, "04:00PM");
    // The calendar's last day ends at midnight.
    EXPECT_EQ(Overnight(2026, 12, 31), (Times{"06:00PM", "12:00AM"}));
    // Only the two lines inside the calendar are counted: one overnight and one day visit.
    EXPECT_EQ(r.message, "Selected custom items have been applied.\n\r\n\rThere were 1 Overnight Stays "
                         "applied.\n\rThere were 1 Day Visits applied.");
    // The summary is also shown to the user as the last box.
    EXPECT_EQ(prompter.LastText(), r.message);
    // Reasons of applied items join the state's reason lists, matched exactly.
    EXPECT_TRUE(state.OverniteReasons.ContainsExact("New Year"));
    EXPECT_TRUE(state.DayVisitReasons.ContainsExact("Zoo"));
    EXPECT_EQ(state.ChangeCount, 1);
    // After a successful Apply there is something to save or undo.
    EXPECT_FALSE(dialog.NothingPending);

    // Without a main window nothing else recounts: the totals still follow the restored days.
    ctx.Refresh = [] {};
    // Guards that the counters did include the overnight before Undo, so the zero afterwards shows
    // that Undo recounted.
    ASSERT_EQ(state.Counters.BothYears.Overnights, 1);
    // Undo takes back both marked days, sets ChangeCount back to 0 and disables Undo.
    UndoPattern(dialog, ctx);
    EXPECT_FALSE(Day(2025, 5, 5).DayVisit);
    EXPECT_FALSE(Day(2026, 12, 31).Overnight);
    EXPECT_EQ(state.ChangeCount, 0);
    EXPECT_FALSE(dialog.UndoEnabled);
    EXPECT_EQ(state.Counters.BothYears.Overnights, 0);
    EXPECT_EQ(state.Counters.BothYears.DayVisits, 0);
}

// March 7 and 8 already hold "Old" overnights; the answers given to the overwrite questions decide
// which days take "Camp".
TEST_F(CustomListFixture, OverwriteQuestionAnswers)
{
    struct Case
    {
        std::vector<PromptButton> answers;
        std::vector<std::string> reasons; // of March 7, 8, 9 afterwards
        // Number of boxes offering exactly Yes, Yes to All, No and Cancel, that is, overwrite
        // questions.
        int questions;
    };
    // Yes then No writes March 7 and 9 but not 8; Yes to All answers both questions at once; No
    // then Cancel stops the run, so March 9 keeps its reason from Build, a single blank.
    const Case cases[] = {
        {{BtnYes, BtnNo}, {"Camp", "Old", "Camp"}, 2},
        {{BtnYesToAll}, {"Camp", "Camp", "Camp"}, 1},
        {{BtnNo, BtnCancel}, {"Old", "Old", " "}, 2},
    };
    for (const Case& c : cases) {
        Build(2025, 0);
        // A fresh prompter per case so records and unused answers do not carry over.
        prompter = ScriptedPrompter();
        for (int d : {7, 8}) {
            TDayEntry& e = Day(2025, 3, d);
            e.Overnight = true;
            e.OvernightReason = "Old";
        }
        for (PromptButton a : c.answers)
            prompter.QueueAnswer(a);
        const CustomListResult r = ApplyCustomList(
            dialog, ctx,
            Load({"ON March 07, 2025 Camp", "ON March 08, 2025 Camp", "ON March 09, 2025 Camp"}));
        int questions = 0;
        for (const auto& rec : prompter.records)
            questions += rec.buttons == (BtnYes | BtnYesToAll | BtnNo | BtnCancel) ? 1 : 0;
        EXPECT_EQ(questions, c.questions);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(Day(2025, 3, 7 + d).OvernightReason, c.reasons[static_cast<std::size_t>(d)]);
        // A summary is made even when the run was cancelled.
        EXPECT_EQ(r.message.empty(), false);
    }
    // This record is the first question of the last case; the weekday is upper case and two blanks
    // follow the day number.
    EXPECT_EQ(prompter.records.front().text,
              "FRIDAY, March 7  is already marked as an Overnight because of Old.\nOverwrite it with Camp?");

    // The day-visit wording is this dialog's own (the custom pattern dialog words it differently).
    Build(2025, 0);
    prompter = ScriptedPrompter();
    Day(2025, 3, 7).DayVisit = true;
    Day(2025, 3, 7).DayVisitReason = "Old";
    // No keeps the day visit's old reason.
    prompter.QueueAnswer(BtnNo);
    ApplyCustomList(dialog, ctx, Load({"DV March 07, 2025 Zoo"}));
    EXPECT_EQ(prompter.records.front().text,
              "FRIDAY, March 7  is already marked as a Day Visit because of Old.\nOverwrite it with Zoo?");
    EXPECT_EQ(Day(2025, 3, 7).DayVisitReason, "Old");
}

// An item that is not written (declined, cancelled at, or outside the calendar) ends the stay before it:
// the night before it gets its drop-off, and the next written overnight, whatever its date and reason,
// gets its own pickup.
TEST_F(CustomListFixture, AnItemNotWrittenEndsTheStayBeforeIt)
{
    struct Expect
    {
        int y, m, d;
        Times times; // empty: no overnight of the list
    };
    struct Case
    {
        const char* what;
        std::vector<std::string> lines;
        std::vector<PromptButton> answers; // to the question about Saturday, March 8, 2025
        std::vector<Expect> expect;
    };
    // Saturday, March 8 holds an "Old" overnight from 07:00PM to 09:00AM. If it is declined or
    // cancelled at, Friday gets a full stay ending 08:00AM, and the next written night gets its
    // own 06:00PM start. A cancel writes nothing after it. January 1, 2027 cannot be written, so
    // December 31 ends at midnight.
    const Case cases[] = {
        {"declined Saturday",
         {"ON March 07, 2025 Camp", "ON March 08, 2025 Camp", "ON March 09, 2025 Camp"},
         {BtnNo},
         {{2025, 3, 7, {"06:00PM", "08:00AM"}}, {2025, 3, 9, {"06:00PM", "08:00AM"}}}},
        {"declined, then another date and reason",
         {"ON March 07, 2025 Camp", "ON March 08, 2025 Camp", "ON March 20, 2025 Other"},
         {BtnNo},
         {{2025, 3, 7, {"06:00PM", "08:00AM"}}, {2025, 3, 20, {"06:00PM", "08:00AM"}}}},
        {"cancelled at Saturday",
         {"ON March 07, 2025 Camp", "ON March 08, 2025 Camp", "ON March 09, 2025 Camp"},
         {BtnCancel},
         {{2025, 3, 7, {"06:00PM", "08:00AM"}}, {2025, 3, 9, {}}}},
        {"the next night outside the calendar",
         {"ON December 31, 2026 Trip", "ON January 01, 2027 Trip", "ON December 20, 2026 Other"},
         {},
         {{2026, 12, 31, {"06:00PM", "12:00AM"}}, {2026, 12, 20, {"06:00PM", "08:00AM"}}}},
        {"accepted Saturday: one stay",
         {"ON March 07, 2025 Camp", "ON March 08, 2025 Camp", "ON March 09, 2025 Camp"},
         {BtnYes},
         {{2025, 3, 7, {"06:00PM", "<None>"}},
          {2025, 3, 8, {"<None>", "<None>"}},
          {2025, 3, 9, {"<None>", "08:00AM"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(2025, 0);
        prompter = ScriptedPrompter();
        TDayEntry& saturday = Day(2025, 3, 8);
        saturday.Overnight = true;
        saturday.OvernightReason = "Old";
        saturday.OvernightStart = "07:00PM";
        saturday.OvernightEnd = "09:00AM";
        for (PromptButton a : c.answers)
            prompter.QueueAnswer(a);
        ApplyCustomList(dialog, ctx, Load(c.lines));
        // When Saturday was not overwritten, its reason and times stay exactly as set; the
        // outside-calendar case queues no answer and does not list Saturday at all.
        if (c.answers.empty() || c.answers.front() != BtnYes) {
            EXPECT_EQ(Day(2025, 3, 8).OvernightReason, "Old");
            EXPECT_EQ(Overnight(2025, 3, 8), (Times{"07:00PM", "09:00AM"}));
        }
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(std::to_string(e.m) + "/" + std::to_string(e.d));
            // An empty start means the list must not have put an overnight on that day.
            if (e.times.start.empty())
                EXPECT_FALSE(Day(e.y, e.m, e.d).Overnight);
            else
                EXPECT_EQ(Overnight(e.y, e.m, e.d), e.times);
        }
    }
}

// Items outside the calendar are told in one box after the run, the first one's warning leading the list
// of them all; the information box still comes last.
TEST_F(CustomListFixture, ItemsOutsideTheCalendarAreToldInOneBox)
{
    // One line inside the calendar and 56 day visits, February 1 to 28 of 2027 and 2028, all
    // outside it; days are zero-padded to match the written date format.
    std::vector<std::string> lines = {"ON March 07, 2025 Camp"};
    for (int year : {2027, 2028})
        for (int day = 1; day <= 28; ++day)
            lines.push_back("DV February " + std::string(day < 10 ? "0" : "") + std::to_string(day) + ", " +
                            std::to_string(year) + " Far");
    // The same list goes through Apply and then Remove on one calendar; the Remove pass takes back
    // March 7, which the check after the loop relies on.
    for (bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "Apply" : "Remove");
        prompter = ScriptedPrompter();
        const std::vector<std::size_t> all = Load(lines);
        const CustomListResult r =
            apply ? ApplyCustomList(dialog, ctx, all) : RemoveCustomList(dialog, ctx, all);
        ASSERT_EQ(r.warnings.size(), 56u); // each item's own warning, for callers that list them
        // Exactly two boxes: the combined warning and the summary.
        ASSERT_EQ(prompter.records.size(), 2u);
        const std::string done = apply ? "applied." : "removed.";
        // The first item's warning with the run's verb, a blank line, the count, then one "reason
        // dated date" line per item in list order.
        std::string text =
            "Warning, Far dated February 01, 2027 is\n\rout of the calendar range and cannot be " + done +
            "\n\r\n\r56 of the selected items are out of the calendar range:";
        for (int year : {2027, 2028})
            for (int day = 1; day <= 28; ++day)
                text += "\n\rFar dated February " + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                        ", " + std::to_string(year);
        // The combined box is shown as a warning.
        EXPECT_EQ(prompter.records[0].kind, PromptKind::Warning);
        EXPECT_EQ(prompter.records[0].text, text);
        EXPECT_EQ(prompter.records[1].text, r.message);
    }
    EXPECT_FALSE(Day(2025, 3, 7).Overnight);

    // A single one keeps its box as it was.
    prompter = ScriptedPrompter();
    // With only one item outside the calendar, the box holds just its own warning and no list.
    ApplyCustomList(dialog, ctx, Load({"ON March 07, 2025 Camp", "ON April 01, 2030 Far away"}));
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_EQ(
        prompter.records[0].text,
        "Warning, Far away dated April 01, 2030 is\n\rout of the calendar range and cannot be applied.");
}

// Remove matches reasons without regard to case, yet only on the listed kind and date.
TEST_F(CustomListFixture, RemoveByReasonWithoutCase)
{
    ApplyCustomList(dialog, ctx,
                    Load({"ON March 07, 2025 Camp", "ON March 08, 2025 Camp", "DV March 08, 2025 Camp",
                          "DV March 09, 2025 Other"}));
    // Reset after the Apply so that 1 counts only the Remove.
    state.ChangeCount = 0;
    prompter = ScriptedPrompter();
    // "CAMP" and "camp" take back the March 7 overnight and the March 8 day visit; March 9 holds
    // "Other", so its "Camp" line removes nothing; the 2031 line only warns.
    const CustomListResult r = RemoveCustomList(dialog, ctx,
                                                Load({"ON March 07, 2025 CAMP", "DV March 08, 2025 camp",
                                                      "DV March 09, 2025 Camp", "ON March 01, 2031 x"}));
    EXPECT_FALSE(Day(2025, 3, 7).Overnight);
    // A removed overnight's start time goes back to "<None>".
    EXPECT_EQ(Day(2025, 3, 7).OvernightStart, "<None>");
    // The March 8 overnight was not in the removal list, so it stays.
    EXPECT_TRUE(Day(2025, 3, 8).Overnight);
    EXPECT_FALSE(Day(2025, 3, 8).DayVisit);
    EXPECT_TRUE(Day(2025, 3, 9).DayVisit);
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{"Warning, x dated March 01, 2031 is\n\rout of the calendar "
                                        "range and cannot be removed."}));
    EXPECT_EQ(r.message, "Selected custom items have been removed.\n\r\n\rThere were 1 Overnight Stays "
                         "removed.\n\rThere were 1 Day Visits removed.");
    EXPECT_EQ(state.ChangeCount, 1);
}

TEST_F(CustomListFixture, NothingSelectedChangesNothing)
{
    // The list holds an item but no index is passed, so both buttons only show the prompt.
    Load({"ON March 07, 2025 Camp"});
    for (bool apply : {true, false}) {
        const CustomListResult r =
            apply ? ApplyCustomList(dialog, ctx, {}) : RemoveCustomList(dialog, ctx, {});
        // done is false when nothing was selected.
        EXPECT_FALSE(r.done);
        EXPECT_EQ(prompter.LastText(),
                  std::string("You must select one or more custom items, then click the ") +
                      (apply ? "Apply" : "Remove") + " Button.\n\rPlease try again.");
    }
    EXPECT_FALSE(Day(2025, 3, 7).Overnight);
    // Nothing is pending, and the change count stays 0.
    EXPECT_TRUE(dialog.NothingPending);
    EXPECT_EQ(state.ChangeCount, 0);
}

// Apply or Remove with nothing selected takes a new undo copy but changes nothing: the Undo after it must
// not take back the count of the Apply before it, or the main window forgets that the calendar changed.
TEST_F(CustomListFixture, UndoAfterAnEmptyApplyOrRemoveKeepsTheEarlierChangeCounted)
{
    for (bool emptyApply : {true, false}) {
        SCOPED_TRACE(emptyApply ? "empty Apply" : "empty Remove");
        Build(2025, 0);
        // Reopened after the rebuild so each pass starts from a newly opened dialog.
        PrepareCustomListOpening(dialog);
        state.ChangeCount = 0;
        ApplyCustomList(dialog, ctx, Load({"ON March 07, 2025 Camp"}));
        ASSERT_EQ(state.ChangeCount, 1);
        emptyApply ? ApplyCustomList(dialog, ctx, {}) : RemoveCustomList(dialog, ctx, {});
        // Undo restores the copy taken by the empty call, which already holds the March 7 mark.
        UndoPattern(dialog, ctx);
        // The undo copy was taken after the Apply, so the mark stays, and so does its count.
        EXPECT_TRUE(Day(2025, 3, 7).Overnight);
        EXPECT_EQ(state.ChangeCount, 1);
        EXPECT_FALSE(dialog.NothingPending);
        // After Save/Close the count stays above zero.
        SaveClosePattern(dialog);
        EXPECT_GT(state.ChangeCount, 0); // the main window sets FileChanged and asks to save at exit
    }
}

// The file name's year and month, the header's range and the calendar's start are compared: name
// and header disagreeing asks a "date contents" question, and a name without a date or with
// another start asks a "date range" question. A No refuses the file; with both questions, the
// contents question comes first.
TEST_F(CustomListFixture, FileChecksWarnAndAccept)
{
    // The calendar starts in January 2025.
    const std::string jan2025 = tcl::CalendarHeader(tcl::RangeFor(2025, 1));
    const std::string mar2003 = tcl::CalendarHeader(tcl::RangeFor(2003, 3));
    const std::string dateContents = "Severe Warning!  The date contents of the file";
    const std::string dateRange = "SEVERE WARNING!  The date range of this template file";
    struct Case
    {
        std::string name, header;
        std::vector<PromptButton> answers;
        std::vector<std::string> warnings; // beginnings of the questions asked
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"2025JanuaryClientA.tcl", jan2025, {}, {}, true},
        {"ClientA.tcl", jan2025, {BtnNo}, {dateRange}, false},
        {"ClientA.tcl", jan2025, {BtnYes}, {dateRange}, true},
        {"2003MarchClientA.tcl", mar2003, {BtnYes}, {dateRange}, true},
        {"2025JanuaryClientA.tcl", mar2003, {BtnYes}, {dateContents}, true},
        {"2025JanuaryClientA.tcl", mar2003, {BtnNo}, {dateContents}, false},
        {"2003MarchClientA.tcl", jan2025, {BtnYes, BtnYes}, {dateContents, dateRange}, true},
        {"Holidays_brmtcl.tcl", mar2003, {}, {}, true},
        {"2025JanuaryBRMTCL.tcl", tcl::kGlobalHeader.data(), {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.header);
        prompter = ScriptedPrompter();
        for (PromptButton a : c.answers)
            prompter.QueueAnswer(a);
        PrepareCustomListOpening(dialog);
        // A folder that is not the file's, so the check below shows the client folder moves to the
        // file's folder only when the file is accepted.
        ctx.ClientFolder = "/nowhere";
        // A header, one "ON" line and a junk line: in every case only the "ON" line is kept and
        // the junk is counted as skipped, accepted or not.
        const fs::path file = Write(c.name, c.header + "\r\nON March 07, 2025 Camp\r\njunk line\r\n");
        EXPECT_EQ(CheckCustomListFile(dialog, ctx, file), c.accepted);
        ASSERT_EQ(prompter.records.size(), c.warnings.size());
        for (std::size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_EQ(prompter.records[i].text.rfind(c.warnings[i], 0), 0u) << prompter.records[i].text;
        // The dialog's reason is the file's name.
        EXPECT_EQ(dialog.CustomReason, c.name);
        EXPECT_EQ(dialog.CustomDates, std::vector<std::string>{"ON March 07, 2025 Camp"});
        EXPECT_EQ(dialog.SkippedLines, 1);
        EXPECT_EQ(ctx.ClientFolder, c.accepted ? dir : fs::path("/nowhere"));
        // The close check answers true exactly when the file was refused.
        EXPECT_EQ(CustomListCloseCheck(dialog, prompter), !c.accepted);
    }
    EXPECT_EQ(dialog.CreationLbl, "Apply Custom List");
    // After a fresh opening, a file with a dated header puts its two-year range into the dialog's
    // label.
    PrepareCustomListOpening(dialog);
    CheckCustomListFile(dialog, ctx, Write("2025JanuaryA.tcl", jan2025 + "\r\n"));
    EXPECT_EQ(dialog.CreationLbl,
              "Apply Custom List for 2 year Calendars beginning on January 1, 2025 and ending on "
              "December 31, 2026");
}

TEST_F(CustomListFixture, UnreadableOrCancelledFileClosesTheDialog)
{
    ScriptedFileChooser files;
    // An empty optional is the chooser being cancelled.
    files.answers.push_back(std::nullopt);
    ctx.ClientFolder = dir;
    EXPECT_FALSE(ChooseCustomListFile(dialog, ctx, files));
    // The chooser opens in the client folder and offers only .tcl files.
    EXPECT_EQ(files.requests.front().choice.Folder, dir);
    EXPECT_EQ(files.requests.front().choice.Filter, "Template Custom List (*.tcl)|*.tcl");
    EXPECT_TRUE(CustomListCloseCheck(dialog, prompter));
    // A cancel tells the user to pick another file, and the close check then closes the dialog.
    EXPECT_EQ(prompter.LastText(), "Please select another file and try again.");

    prompter = ScriptedPrompter();
    // An empty file gives a single Error box and also closes the dialog.
    files.answers.push_back(Write("2025JanuaryEmpty.tcl", ""));
    EXPECT_FALSE(ChooseCustomListFile(dialog, ctx, files));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].kind, PromptKind::Error);
    EXPECT_EQ(prompter.records[0].text.rfind("Error!  Cannot read the template custom list\n\r", 0), 0u);
    EXPECT_TRUE(CustomListCloseCheck(dialog, prompter));
}

TEST_F(CustomListFixture, TimeEditsUseTheirOwnPickerLabels)
{
    // The first pick returns a time; the second is cancelled and returns false, so the day visit
    // start keeps "10:00AM".
    times.answers = {std::string("07:30PM"), std::nullopt};
    EXPECT_TRUE(PickCustomListTime(dialog, ctx, CustomListTime::OverNiteEnd));
    EXPECT_FALSE(PickCustomListTime(dialog, ctx, CustomListTime::DayVisitStrt));
    EXPECT_EQ(dialog.OverNiteEndTime, "07:30PM");
    EXPECT_EQ(dialog.DayVisitStrtTime, "10:00AM");
    // Each time field asks with its own label.
    EXPECT_EQ(times.labels, (std::vector<std::string>{"Set Ending Time for Template Overnight Stays (next day)",
                                                      "Set Start Time for Template Day Visits"}));
    ApplyCustomList(dialog, ctx, Load({"ON March 07, 2025 Camp"}));
    // The picked end time is used by the next Apply: a single night runs from 06:00PM to 07:30PM.
    EXPECT_EQ(Overnight(2025, 3, 7), (Times{"06:00PM", "07:30PM"}));
}
