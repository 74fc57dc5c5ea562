#pragma once

#include "core/app_context.h"
#include "core/calendar_state.h"
#include "core/prompter.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// Which fields of a day a pattern dialog marks.
enum class PatternKind { Overnight, DayVisit };
// Which of the two pattern dialogs; they differ in the day choice, the reason and one word of a question.
enum class PatternFamily { OddEvenAll, Monthly };

// An editable combo box: its items and the text the user sees (which may be any typed text).
struct RangeCombo
{
    std::vector<std::string> items;
    std::string text;

    // Index of the item equal to the text without regard to case, or -1. A match takes the item's own text.
    int Normalize();
};

// The six range combos; fields are numbered 1..6 in the order the checks test them.
struct PatternRange
{
    RangeCombo FirstMonth, FirstDay, FirstYear;
    RangeCombo LastMonth, LastDay, LastYear;

    RangeCombo& Field(int number);
};

// 1..12 for a month name compared without case, 0 for any other text.
int MonthNumber(std::string_view name);

// Whether date2 (d2, m2, y2) lies after date1 (y, m, d), or on it when `inclusive`. A date1 that does not
// exist (31 April) stands for the 1st of the following month.
bool DateIsAfter(int y, int m, int d, bool inclusive, int d2, int m2, int y2);

// Items "1".."N" for the days of the month.
void FillDayCombo(int year, std::string_view monthName, RangeCombo& dayCombo);

// Fills the range controls with the whole calendar; returns the number of days of its last month.
int FillRangeControls(PatternRange& range, const CalendarState& state);

// A month or year combo of one side changed: refill that side's days when all three texts are items.
void RangeSideChanged(RangeCombo& month, RangeCombo& day, RangeCombo& year);

// 0 when every text is one of its combo's items; else shows the error and returns the field 1..6.
int CheckDateCombos(PatternRange& range, Prompter& prompter);

// 0 when the range lies inside the calendar and is not reversed; else shows the error and returns 1..3.
int CheckRangeInsideCalendar(const PatternRange& range, int calendarLastDay, Prompter& prompter);

// The range of the six combos as dates, read once where it leaves the dialog. A day that its month lacks
// (31 April) is kept: it sorts after the month's last day and before the next month.
struct DateRange
{
    std::chrono::year_month_day first;
    std::chrono::year_month_day last;
};

// Needs combos that passed CheckDateCombos.
DateRange RangeDates(const PatternRange& range);

// Walks the day list from the first day of the range's start month to the end of the list. Needs a range
// that passed both checks.
class RangeWalk
{
public:
    RangeWalk(const CalendarState& state, const DateRange& range);
    RangeWalk(const CalendarState& state, const PatternRange& range) : RangeWalk(state, RangeDates(range)) {}

    bool AtEnd() const { return pos_ >= list_.size(); }
    std::size_t Position() const { return pos_; }
    int Year() const { return static_cast<int>(month_.year()); }
    // The day lies before the range start.
    bool BeforeStart() const;
    // The day lies on or before the range end.
    bool InsideEnd() const;
    // The day is the last one of its month (or of the calendar).
    bool LastOfMonth() const { return pos_ + 1 >= nextMonth_; }
    void Next();

private:
    void EnterMonth(std::size_t slot);
    std::chrono::year_month_day Date() const;

    const CalendarState& state_;
    const DayList& list_;
    DateRange range_;
    std::size_t pos_ = 0;
    std::size_t slot_ = 0;      // the month of the calendar (1..24) that holds pos_
    std::size_t nextMonth_ = 0; // position of the first day of the following month
    std::chrono::year_month month_{};
};

// 0 = Monday .. 6 = Sunday for the weekday stored in a day, -1 when unreadable.
int WeekdayIndex(const TDayEntry& day);

inline constexpr std::array<std::string_view, 7> kWeekdayItems = {"Monday",   "Tuesday", "Wednesday", "Thursday",
                                                                 "Friday",   "Saturday", "Sunday"};

// Appends " Monday, Friday" style: each ticked weekday (0 = Monday) after a blank, separated by commas.
void AppendWeekdayList(std::string& reason, const std::array<bool, 7>& weekdays);

// The answer to the question before a marked day is overwritten.
enum class OverwriteAnswer
{
    Overwrite,
    Skip,
    Stop
};
// Asks the question box unless Yes to All was answered earlier in the run (then: Overwrite). Yes to All
// sets `yesToAll`; Cancel, or a box closed without an answer, is Stop.
OverwriteAnswer AskOverwrite(std::string_view line1, std::string_view line2, bool& yesToAll, Prompter& prompter);
// "Monday, March 3  is already marked as an Overnight because of <old>." / "Overwrite it with <reason>?",
// asked as AskOverwrite does. `dayVisitWording` ("a Day Visit because of ") is each dialog's own text.
OverwriteAnswer AskOverwriteMark(const TDayEntry& day, bool overnight, std::string_view dayVisitWording,
                                 const std::string& reason, bool& yesToAll, Prompter& prompter);

// The flags every dialog of this subsystem keeps for Undo, Save/Close, Cancel and the close box.
struct PatternDialogFlags
{
    bool Prepared = false;
    bool NothingPending = true;
    bool UndoEnabled = false;
    bool UndoCounted = false; // the operation Undo would take back added one to ChangeCount
};

// Everything a pattern dialog keeps between showings: its controls' values and its own flags.
struct PatternDialogState : PatternDialogFlags
{
    PatternKind kind = PatternKind::Overnight;
    PatternFamily family = PatternFamily::OddEvenAll;

    PatternRange range;
    int CalendarLastDay = 0;
    std::array<bool, 7> WeekDay{}; // 0 = Monday
    int WeekBegin = 0;             // 0 = Monday .. 6 = Sunday
    std::string StrtTime;
    std::string EndTime;
    bool NoNap = false;
    std::string Alias;
    std::string PatternWord = "Odd"; // "Odd", "Even", "All"
    int Ordinal = 1;                 // 1..5, or 10 for "Last"

    bool AnyWeekday() const;
    bool FullWeek() const;
};

// The four pattern dialogs' states, owned by the program for its whole life.
struct PatternDialogSet
{
    PatternDialogState onOddEvenAll, dvOddEvenAll, onMonthly, dvMonthly;
    PatternDialogSet();
    PatternDialogState& For(PatternFamily family, PatternKind kind);
};

// The state at creation: first pattern button, no weekday, week begins Monday, empty texts.
void ResetPatternDialog(PatternDialogState& dialog);
void ResetPatternDialogs(PatternDialogSet& dialogs);

// The opening work of a showing (once until the dialog closes).
void PrepareOpening(PatternDialogState& dialog, const CalendarState& state);

// The default reason of the dialog's current choices, or nothing when no weekday is selected.
std::optional<std::string> DefaultReason(const PatternDialogState& dialog);
// Writes the default reason into Alias (left alone when no weekday is selected).
void RebuildDefaultReason(PatternDialogState& dialog);
// A typed reason may not hold "!", the client file's field separator: shows the error and returns the text
// cut before the first one (unchanged text otherwise).
std::string CheckAliasText(std::string text, Prompter& prompter);

// "Set Overnight Stay Pickup Time" and the like.
std::string TimePickerLabel(PatternKind kind, bool pickup);
// The picker window's title: "Set Overnight Stay Start Time" and the like.
std::string TimePickerTitle(PatternKind kind, bool pickup);
// Lets the user pick the pickup (or drop-off) time; false when the picker was cancelled.
bool PickPatternTime(PatternDialogState& dialog, AppContext& ctx, bool pickup);

// The flags at the opening of a showing: nothing pending, nothing to undo.
void BeginDialogShowing(PatternDialogFlags& dialog);
// Every Apply or Remove begins here, with the undo copy of the days as they are. The operation has counted
// nothing yet, so an Undo right after it must not take back the count of an earlier one.
void TakeDialogUndo(PatternDialogFlags& dialog, CalendarState& state);
// The operation changed days: one more change, which Undo takes back.
void CountDialogChange(PatternDialogFlags& dialog, CalendarState& state);
// Undo of the last Apply or Remove; the totals follow the restored days.
void UndoPattern(PatternDialogFlags& dialog, AppContext& ctx);
// Save/Close.
void SaveClosePattern(PatternDialogFlags& dialog);
// The Cancel button; true when the dialog is to close with Cancel.
bool CancelPattern(PatternDialogFlags& dialog, AppContext& ctx);
// Any other close; true when the dialog may close (with Cancel).
bool CloseBoxQuery(PatternDialogFlags& dialog, AppContext& ctx);
// The dialog has closed.
void PatternDialogClosed(PatternDialogFlags& dialog);

// The calendar as a dialog's Apply would leave it, for its Preview button: `apply` runs on a copy of the
// calendar with a context of its own, asking its questions and showing its refusals as Apply does, without
// its closing information (the counts). nullopt when `apply` refused (returned false).
std::optional<CalendarState> TrialCalendar(const AppContext& ctx, const std::function<bool(AppContext&)>& apply);

} // namespace hs
