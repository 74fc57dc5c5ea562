/*
 * Lays a chosen repeat pattern of letters over a date range of the calendar, and takes it off
 * again. The dialog state is filled by PrepareCustomPatterns and OpenCustomPatterns, and a pattern
 * is picked from the user's lines or the built-in schedules. ApplyCustomPattern then walks the
 * range one day at a time. On each day it marks the day by the cycle's front letter and rotates
 * the letters by one. RemoveCustomPattern walks the same range and clears marks whose reason
 * equals the reason box exactly. Both functions take an undo snapshot, refresh the context and
 * report their counts through CustomPatternResult.
 */
#include "custom_patterns.h"

#include "common_schedules.h"
#include "custom_pats.h"
#include "repeat_pattern_editor.h"

#include "core/edit_day.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace hs {

namespace {

// Apply cuts the reason to this length before it is stored on any day.
inline constexpr std::size_t kMaxCustomReason = 85;

// State of one Apply walk.
struct CustomWalk
{
    // Rotated left once per day, so front() is today's letter and [1] is tomorrow's. For "OOD" the
    // letters go "OOD", "ODO", "DOO", then back to "OOD".
    std::string letters; // the working copy, rotated as the walk goes on
    // True while an overnight stay runs on into the next day, so that day gets no start time.
    bool InStay = false;
    bool FirstWalkDay = true;
    // Set before each day after the first. It is true when no day inside the range follows the
    // current one.
    bool AtRangeEnd = false;
    // Carried into every later AskOverwriteMark call, so an answer given once can cover the rest
    // of the walk.
    bool YesToAll = false;
    bool Stopped = false;
    int overnights = 0;
    int dayVisits = 0;
};

// Asks before an existing mark is overwritten; true when it is to be overwritten.
bool ConfirmOverwrite(const TDayEntry& day, bool overnight, const std::string& reason, CustomWalk& walk,
                      Prompter& prompter)
{
    // The double blank is this dialog's own text.
    const OverwriteAnswer answer =
        AskOverwriteMark(day, overnight, "a day visit  because of ", reason, walk.YesToAll, prompter);
    // Stop ends the whole walk: Apply's loop checks Stopped before each day.
    if (answer == OverwriteAnswer::Stop) {
        walk.Stopped = true;
        prompter.Show(PromptKind::Information, "Custom Pattern application terminated by operator request.");
    }
    return answer == OverwriteAnswer::Overwrite;
}

void MarkDayVisit(CalendarState& state, std::size_t position, const CustomPatternsState& dialog,
                  const std::string& reason, CustomWalk& walk, Prompter& prompter)
{
    // position comes from RangeWalk::Position and must index DayEntryList.
    TDayEntry& day = state.DayEntryList[position];
    if (day.DayVisit) {
        if (!ConfirmOverwrite(day, false, reason, walk, prompter))
            return;
        // Replacing a remark adds a counted visit; replacing a counted one does not.
        if (IsRemark(day.DayVisitReason))
            ++walk.dayVisits;
    } else {
        // An empty day always counts as one added visit.
        ++walk.dayVisits;
    }
    day.DayVisit = true;
    day.DayVisitReason = reason;
    day.DayVisitStart = dialog.DVStrtTime;
    day.DayVisitEnd = dialog.DVEndTime;
    AddReasonToList(state, reason, false);
}

void MarkOvernight(CalendarState& state, std::size_t position, const CustomPatternsState& dialog,
                   const std::string& reason, CustomWalk& walk, Prompter& prompter)
{
    TDayEntry& day = state.DayEntryList[position];
    // An overwritten overnight is counted the same way as a day visit: only a replaced remark, or
    // an empty day, adds to the count.
    if (day.Overnight) {
        if (!ConfirmOverwrite(day, true, reason, walk, prompter))
            return;
        if (IsRemark(day.OvernightReason))
            ++walk.overnights;
    } else {
        ++walk.overnights;
    }
    day.Overnight = true;
    day.OvernightReason = reason;
    // The start time goes only on the first night of a stay, or on the first day of the walk,
    // which may fall in the middle of a stay. Later nights of the same stay get kNoTime.
    day.OvernightStart = !walk.InStay || walk.FirstWalkDay ? dialog.ONStrtTime : std::string(kNoTime);
    // The stay ends today if tomorrow's letter is not 'O', or if today is the range's last day.
    // With "OOD", day 1 has next letter 'O', so it gets no end and InStay stays true. Day 2 has
    // next letter 'D', so it gets ONEndTime.
    const bool endsHere = (walk.letters.size() > 1 && walk.letters[1] != 'O') || walk.AtRangeEnd;
    day.OvernightEnd = endsHere ? dialog.ONEndTime : std::string(kNoTime);
    walk.InStay = !endsHere;
    // The calendar's last day: the stay ends at its midnight.
    if (position + 1 >= state.DayEntryList.size())
        day.OvernightEnd = dialog.ONEndTime.find('M') != std::string::npos ? "12:00AM" : std::string(kNoTime);
    // Cleared only by an overnight, so a leading 'D' or other letter leaves the next overnight
    // still counted as the first walk day.
    walk.FirstWalkDay = false;
    AddReasonToList(state, reason, true);
}

// The range must have passed both checks: the walk needs month and year texts it can read.
bool CheckCustomRange(CustomPatternsState& dialog, AppContext& ctx, CustomPatternResult& result)
{
    // A non-zero focus is the combo the user must correct. The inside-calendar check refuses
    // without setting focus.
    result.focus = CheckDateCombos(dialog.range, ctx.prompter);
    return result.focus == 0 &&
           CheckRangeInsideCalendar(dialog.range, dialog.CalendarLastDay, ctx.prompter) == 0;
}

} // namespace

void PrepareCustomPatterns(CustomPatternsState& dialog, const CalendarState& state)
{
    // ApplyEnabled is reset on every opening. OpenCustomPatterns clears it again when the patterns
    // file cannot be read.
    dialog.ApplyEnabled = true;
    BeginDialogShowing(dialog);
    // The range is filled to cover the whole calendar, and its last day is kept for
    // CheckRangeInsideCalendar.
    dialog.CalendarLastDay = FillRangeControls(dialog.range, state);
    dialog.ONStrtTime = state.OverNiteStrtTime;
    dialog.ONEndTime = state.OverNiteEndTime;
    dialog.DVStrtTime = state.DayVisitStrtTime;
    dialog.DVEndTime = state.DayVisitEndTime;
}

void LoadCustomPatternList(CustomPatternsState& dialog, std::vector<std::string> lines)
{
    // Taken by value and moved in. An empty vector leaves only the common schedules to choose
    // from.
    dialog.PatternList = std::move(lines);
    // A new list invalidates any earlier choice, so Apply refuses until a line is chosen again.
    dialog.PatternChosen = false;
    dialog.ChosenName.clear();
    dialog.ChosenLetters.clear();
}

bool OpenCustomPatterns(CustomPatternsState& dialog, AppContext& ctx)
{
    PrepareCustomPatterns(dialog, ctx.state);
    // Without a patterns file the user has none of their own; the common schedules are offered all the same.
    std::vector<std::string> lines;
    // No patterns file is not an error; only a file that is found but fails to read stops the
    // opening.
    if (auto file = FindCustomPats(ctx.ClientFolder)) {
        auto read = ReadCustomPats(*file, ctx.prompter);
        if (!read) {
            dialog.ApplyEnabled = false;
            return false;
        }
        lines = std::move(*read);
    }
    LoadCustomPatternList(dialog, std::move(lines));
    return true;
}

namespace {

// The one way a pattern becomes the chosen one, whether the user's or built in.
void ChoosePattern(CustomPatternsState& dialog, RepeatPattern pattern, Prompter& prompter)
{
    dialog.ChosenName = pattern.name;
    // The alias is cut to the editor's reason length and put through the typed-reason check. Apply
    // later cuts it again, to kMaxCustomReason.
    dialog.Alias = CheckPatternNameText(CutTo(pattern.name, kMaxEditorReason), prompter);
    dialog.ChosenLetters = std::move(pattern.letters);
    dialog.PatternChosen = true;
}

} // namespace

void ChooseCustomPattern(CustomPatternsState& dialog, int index, Prompter& prompter)
{
    // Out-of-range indexes, including -1 for no selection, leave the choice unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= dialog.PatternList.size())
        return;
    ChoosePattern(dialog, SplitPatternLine(dialog.PatternList[static_cast<std::size_t>(index)]), prompter);
}

void ChooseCommonSchedule(CustomPatternsState& dialog, int index, Prompter& prompter)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kCommonSchedules.size())
        return;
    const CommonSchedule& schedule = kCommonSchedules[static_cast<std::size_t>(index)];
    ChoosePattern(dialog, RepeatPattern{std::string(schedule.name), std::string(schedule.letters)}, prompter);
}

CycleMark MarkOfLetter(char letter)
{
    switch (letter) {
    case 'O':
        return CycleMark::Overnight;
    case 'D':
        return CycleMark::DayVisit;
    default:
        return CycleMark::Neither;
    }
}

int StartOnWeekday(const PatternRange& range)
{
    auto number = [](const std::string& text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be digits. For example, "12a" or an empty text gives 0, and the
        // caller treats 0 as "not a date".
        return error == std::errc() && end == text.data() + text.size() ? value : 0;
    };
    const int month = MonthNumber(range.FirstMonth.text);
    const int day = number(range.FirstDay.text);
    const int year = number(range.FirstYear.text);
    if (month == 0 || day <= 0 || year <= 0)
        return -1;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // This rejects combinations such as day 31 in a 30-day month.
    if (!date.ok())
        return -1;
    // iso_encoding gives Monday 1 through Sunday 7, so subtracting 1 gives 0..6. A Friday gives 5
    // - 1 = 4.
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.iso_encoding()) - 1;
}

std::vector<CycleDay> ChosenCycle(const CustomPatternsState& dialog)
{
    std::vector<CycleDay> cycle;
    if (!dialog.PatternChosen)
        return cycle;
    const int first = StartOnWeekday(dialog.range);
    cycle.reserve(dialog.ChosenLetters.size());
    for (std::size_t i = 0; i < dialog.ChosenLetters.size(); ++i) {
        // Weekdays count on from Start On. With first = 4 (Friday), the letter at i = 3 falls on
        // (4 + 3) % 7 = 0, a Monday.
        const int weekday = first < 0 ? -1 : static_cast<int>((static_cast<std::size_t>(first) + i) % 7);
        cycle.push_back({MarkOfLetter(dialog.ChosenLetters[i]), weekday});
    }
    return cycle;
}

std::string CustomPickerTitle(CustomTimeField field)
{
    const bool start = field == CustomTimeField::ONStrtTime || field == CustomTimeField::DVStrtTime;
    return start ? "Set Custom Pattern Start Times" : "Set Custom Pattern End Times";
}

std::string CustomPickerLabel(CustomTimeField field)
{
    switch (field) {
    case CustomTimeField::ONStrtTime:
        return "Set Start Time for Overnight Stay Custom Pattern";
    case CustomTimeField::DVStrtTime:
        return "Set Start Time for Day Visit Custom Pattern";
    case CustomTimeField::ONEndTime:
        return "Set End Time for Custom Pattern (next day)";
    default:
        return "Set End Time for Custom Pattern";
    }
}

bool PickCustomPatternTime(CustomPatternsState& dialog, AppContext& ctx, CustomTimeField field)
{
    // Defaults to ONStrtTime, so a value outside the four cases still picks into a valid field.
    std::string* target = &dialog.ONStrtTime;
    switch (field) {
    case CustomTimeField::ONStrtTime:
        target = &dialog.ONStrtTime;
        break;
    case CustomTimeField::ONEndTime:
        target = &dialog.ONEndTime;
        break;
    case CustomTimeField::DVStrtTime:
        target = &dialog.DVStrtTime;
        break;
    case CustomTimeField::DVEndTime:
        target = &dialog.DVEndTime;
        break;
    }
    const auto picked = ctx.times.PickTime(*target, CustomPickerLabel(field));
    // A cancelled picker leaves the field as it was.
    if (!picked)
        return false;
    *target = CutTo(*picked, kMaxTime);
    return true;
}

CustomPatternResult ApplyCustomPattern(CustomPatternsState& dialog, AppContext& ctx)
{
    CustomPatternResult result;
    CalendarState& state = ctx.state;
    if (!state.HasCalendar()) {
        ctx.prompter.Show(PromptKind::Error,
                          "Error!  Create a Calendar before\n\r applying a custom pattern.");
        return result;
    }
    // The range check runs first, but the undo snapshot is taken and Undo enabled even when the
    // range is refused.
    const bool rangeOk = CheckCustomRange(dialog, ctx, result);
    TakeDialogUndo(dialog, state);
    dialog.UndoEnabled = true;
    if (!rangeOk)
        return result;
    // Empty letters are refused because front() and the rotation below need at least one letter.
    if (!dialog.PatternChosen || dialog.ChosenLetters.empty()) {
        ctx.prompter.Show(PromptKind::Error, "Please select a custom pattern and try again.");
        return result;
    }

    dialog.NothingPending = false;
    const std::string reason = CutTo(dialog.Alias, kMaxCustomReason);
    CustomWalk walk;
    walk.letters = dialog.ChosenLetters;
    RangeWalk day(state, dialog.range);
    // Skips calendar days before Start On. The walk stops at the calendar's end or after End On.
    while (!day.AtEnd() && day.BeforeStart())
        day.Next();
    while (!day.AtEnd() && day.InsideEnd() && !walk.Stopped) {
        const std::size_t position = day.Position();
        const CycleMark mark = MarkOfLetter(walk.letters.front());
        if (mark == CycleMark::DayVisit)
            MarkDayVisit(state, position, dialog, reason, walk, ctx.prompter);
        else if (mark == CycleMark::Overnight)
            MarkOvernight(state, position, dialog, reason, walk, ctx.prompter);
        day.Next();
        // The loop leaves here once the walk has passed the range, so the lookahead and rotation
        // below run only when another day will be marked.
        if (day.AtEnd() || !day.InsideEnd())
            break;
        // The last day inside the range (for a real end date, the end itself) or the calendar's last day.
        RangeWalk after = day;
        after.Next();
        walk.AtRangeEnd = after.AtEnd() || !after.InsideEnd();
        // A single-letter cycle needs no rotation. With "O", each day is an overnight that ends
        // only at the range's end.
        if (walk.letters.size() > 1)
            std::rotate(walk.letters.begin(), walk.letters.begin() + 1, walk.letters.end());
    }

    dialog.NothingPending = false;
    ctx.Refresh();
    result.done = true;
    result.overnights = walk.overnights;
    result.dayVisits = walk.dayVisits;
    result.message = "List of \"" + reason + "\" has been applied.\n\r\n\rThere were " +
                     std::to_string(walk.overnights) + " Overnight Stays added.\n\rThere were " +
                     std::to_string(walk.dayVisits) + " Day Visits Added.";
    ctx.prompter.Show(PromptKind::Information, result.message);
    // The change counter is bumped only when something was added. Overwrites declined at the
    // prompt add nothing.
    if (walk.overnights > 0 || walk.dayVisits > 0)
        CountDialogChange(dialog, state);
    return result;
}

std::optional<CalendarState> CustomPatternTrial(const CustomPatternsState& dialog, AppContext& ctx)
{
    // Apply writes to the dialog state (undo, flags, counters), so the trial runs on a copy and
    // leaves the caller's dialog untouched.
    CustomPatternsState trialDialog = dialog;
    return TrialCalendar(
        ctx, [&trialDialog](AppContext& trialCtx) { return ApplyCustomPattern(trialDialog, trialCtx).done; });
}

CustomPatternResult RemoveCustomPattern(CustomPatternsState& dialog, AppContext& ctx)
{
    CustomPatternResult result;
    CalendarState& state = ctx.state;
    if (!state.HasCalendar()) {
        ctx.prompter.Show(PromptKind::Error,
                          "Error!  Create a Calendar before\n\r removing a repeat pattern list.");
        return result;
    }
    TakeDialogUndo(dialog, state);
    dialog.UndoEnabled = true;
    // Unlike Apply, Remove asks for a chosen pattern before checking the range, and does not look
    // at the letters.
    if (!dialog.PatternChosen) {
        ctx.prompter.Show(PromptKind::Error, "Please select a list and try again.");
        return result;
    }
    if (!CheckCustomRange(dialog, ctx, result))
        return result;

    // Exact comparison: a reason that differs in letter case belongs to another schedule.
    const std::string& reason = dialog.Alias;
    RangeWalk day(state, dialog.range);
    while (!day.AtEnd() && day.BeforeStart())
        day.Next();
    // Both marks of a day are checked independently, so one day can add to both counts.
    for (; !day.AtEnd() && day.InsideEnd(); day.Next()) {
        TDayEntry& entry = state.DayEntryList[day.Position()];
        if (entry.Overnight && entry.OvernightReason == reason) {
            entry.Overnight = false;
            entry.OvernightReason.clear();
            entry.OvernightStart = kNoTime;
            entry.OvernightEnd = kNoTime;
            ++result.overnights;
        }
        if (entry.DayVisit && entry.DayVisitReason == reason) {
            entry.DayVisit = false;
            entry.DayVisitReason.clear();
            entry.DayVisitStart = kNoTime;
            entry.DayVisitEnd = kNoTime;
            ++result.dayVisits;
        }
    }
    ctx.Refresh();
    result.done = true;
    result.message = "List of \"" + reason + "\" has been removed.\n\r\n\rThere were " +
                     std::to_string(result.overnights) + " Overnight Stays removed.\n\rThere were " +
                     std::to_string(result.dayVisits) + " Day Visits removed.";
    ctx.prompter.Show(PromptKind::Information, result.message);
    dialog.NothingPending = false;
    if (result.overnights > 0 || result.dayVisits > 0)
        CountDialogChange(dialog, state);
    return result;
}

} // namespace hs
