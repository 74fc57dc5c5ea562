#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "plans/plan_compiler.h"
#include "plans/plan_model.h"
#include "plans/plan_resolver.h"
#include "plans/school_calendar.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parenting plan window without its window: what each click changes and what it refuses. The window
// only shows this state and hands the user's input to these functions.
namespace hs::plans {

// What a new plan starts from.
enum class PlanStart { Builtin, CommonSchedule, Empty };

// The school calendar as the window's table shows it: one row of texts per school year.
enum SchoolColumn {
    kFirstDayCol,
    kLastDayCol,
    kThanksgivingDismissalCol,
    kThanksgivingResumesCol,
    kChristmasDismissalCol,
    kChristmasResumesCol,
    kSpringDismissalCol,
    kSpringResumesCol,
    kNoSchoolDaysCol,
    kSchoolColumns
};
using SchoolRow = std::array<std::string, kSchoolColumns>;
std::string_view SchoolColumnTitle(int column);

// The window's values, kept for the program's life like the pattern dialogs'.
struct PlanEditorState
{
    Plan plan;
    // The plan file last opened or saved; empty while the plan has none.
    std::filesystem::path file;
    // The client file the plan belongs to: another client's opening starts afresh.
    std::filesystem::path client;
    bool opened = false;
    // Edits not yet written to a plan file.
    bool planChanged = false;

    // The school table as typed; `schoolError` says why it is not the plan's school calendar (empty: it is).
    std::vector<SchoolRow> schoolRows;
    std::string dismissalText = "15:30";
    std::string startText = "08:00";
    std::string schoolError;
    std::string summerText;
    std::string birthdayText;
    std::string parametersError;

    // Apply and its Undo. The calendar's flags before Apply come back with Undo when nothing else changed.
    bool nothingPending = true;
    bool undoEnabled = false;
    bool undoCounted = false;
    bool fileChangedBefore = false;
    bool reportStaleBefore = true;
};

// The editor for a client file (empty: a calendar never saved): kept when it is the same client, else
// started afresh from `<client>.plan.json` when that reads, else from an empty plan. A plan file that does
// not read is said (naming the field) and an empty plan is shown. Also begins a showing (nothing pending).
void PrepareEditor(PlanEditorState& editor, const std::filesystem::path& clientFile, Prompter& prompter);

// The built-in plans and common schedules a plan may start from, as "name" texts.
std::vector<std::string> StartChoices(PlanStart start);
// Starts the plan anew: a built-in order's rules, a common schedule as one rotation rule from `from`, or no
// rules. The school calendar and parameters typed so far stay (a built-in plan with its own school calendar
// brings it). False (after saying why) for an unknown name.
bool StartPlan(PlanEditorState& editor, PlanStart start, std::string_view name, Date from, Prompter& prompter);

// The school table.
std::vector<SchoolRow> SchoolRows(const SchoolCalendar& school);
// Reads the table's texts as a school calendar, or says which row and column are wrong.
ReadResult<SchoolCalendar> ReadSchoolRows(const std::vector<SchoolRow>& rows, std::string_view dismissal,
                                          std::string_view start);
// A typical school year beginning in August of `year`, for the user to correct: third Monday of August
// to the last Thursday of May, Thanksgiving week, two weeks at Christmas, the second week of March off, Labor
// Day and Martin Luther King Jr. Day.
SchoolRow TypicalSchoolYear(int year);
// Puts a cell's text in and takes the table as the school calendar when it reads.
void SetSchoolCell(PlanEditorState& editor, int row, int column, std::string text);
void SetSchoolTimes(PlanEditorState& editor, std::string dismissal, std::string start);
// Adds a school year after the last one (a typical one for the year after it); removes one.
void AddSchoolYear(PlanEditorState& editor, int defaultYear);
bool RemoveSchoolYear(PlanEditorState& editor, int row);

// The parameters.
std::string SummerPeriodsText(const std::vector<SummerPeriod>& periods);
// "2027-06-15..2027-07-15" separated by ";", commas or line ends; empty text: none.
ReadResult<std::vector<SummerPeriod>> ParseSummerPeriods(std::string_view text);
void SetNonCustodial(PlanEditorState& editor, NonCustodialParent parent);
void SetBirthdayText(PlanEditorState& editor, std::string text);
void SetSummerText(PlanEditorState& editor, std::string text);

// The rules.
// A new rule of a kind with the values most plans use (`from`: the calendar's first day).
Rule NewRule(RuleKind kind, Date from);
// "Holidays · Thanksgiving: The Thanksgiving break from ..." for the list.
std::string RuleLine(const Rule& rule);
// Add and change refuse an unsound rule (the message said); remove and move refuse an index out of range.
bool AddRule(PlanEditorState& editor, const Rule& rule, Prompter& prompter);
bool ChangeRule(PlanEditorState& editor, int index, const Rule& rule, Prompter& prompter);
bool RemoveRule(PlanEditorState& editor, int index);
// Moves a rule up (-1) or down (+1) in the plan: within a layer the later rule wins.
bool MoveRule(PlanEditorState& editor, int index, int delta);

// The preview over the calendar's days.
struct PreviewDay
{
    Date date{};
    bool overnight = false; // the night after this day is the non-custodial parent's
    bool dayVisit = false;
    std::string reason;     // the rule that gave the night (or the visit)
    std::vector<int> collisions; // into PlanPreview::collisions
};
struct PlanPreview
{
    Date first{};
    Date last{};
    std::vector<PreviewDay> days;
    CompiledMarks compiled;
    std::vector<std::string> collisions; // "Fri 2026-11-27 6:00 PM to ...: Thanksgiving won over Weekend"
    std::string Share() const;           // "94 of 730 nights (12.9%) with the non-custodial parent"
};
PlanPreview BuildPreview(const Plan& plan, Date first, Date last);
// The letter a day shows: "O" a night with the non-custodial parent, "D" a day visit, "B" both, "C" none.
std::string_view DayLetter(const PreviewDay& day);

// Apply, after the one question; false when refused or not asked for. Undo takes it back.
bool ApplyFromEditor(PlanEditorState& editor, AppContext& ctx);
void UndoApply(PlanEditorState& editor, AppContext& ctx);
// Cancel and the close box: true when the window may close (after the question when marks were applied);
// the caller restores the calendar (the cancel snapshot) on Cancel.
bool MayCancel(PlanEditorState& editor, AppContext& ctx);
// Close: the applied marks stay.
void CloseEditor(PlanEditorState& editor);

// Plan files. The chooser starts beside the client file and proposes `<client>.plan.json`.
FileChoice PlanFileChoice(const PlanEditorState& editor, const AppContext& ctx, bool save);
bool OpenPlanFile(PlanEditorState& editor, AppContext& ctx, FileChooser& files);
bool SavePlanFile(PlanEditorState& editor, AppContext& ctx, FileChooser& files, bool saveAs);
// Reads a plan file into the editor; false after the message naming the field.
bool LoadPlanInto(PlanEditorState& editor, const std::filesystem::path& path, Prompter& prompter);

} // namespace hs::plans
