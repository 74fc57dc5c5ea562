/*
 * Runs the Apply List, Preview and Remove List buttons of the pattern dialogs. ApplyPattern checks
 * the choices, takes an undo snapshot, freezes the dialog into MarkSettings, and hands off to the
 * family's walk. The walk calls MarkPatternDay for each day that starts or continues a stay. A
 * single MarkWalk carries the run, yes-to-all, stop and count state from call to call.
 * PatternTrial runs ApplyPattern on a copy for Preview. RemovePattern clears marks whose reason
 * matches the alias or its "NN-" form.
 */
#include "mark_engine.h"

#include "monthly_patterns.h"
#include "odd_even_all.h"

namespace hs {

std::array<bool, 7> RunStarts(const std::array<bool, 7>& weekdays, bool fullWeek, int weekBegin)
{
    std::array<bool, 7> starts{};
    if (fullWeek) {
        // A week-begin outside 0..6 leaves no day able to start a run.
        if (weekBegin >= 0 && weekBegin < 7)
            starts[static_cast<std::size_t>(weekBegin)] = true;
        return starts;
    }
    // Example: with Fri, Sat and Sun selected, only Friday starts a run, because Thursday is
    // unselected while Saturday and Sunday each follow a selected day.
    for (std::size_t d = 0; d < 7; ++d) {
        if (!weekdays[d])
            continue;
        // Monday continues a run that ends on Sunday.
        const std::size_t previous = (d + 6) % 7;
        starts[d] = !weekdays[previous];
    }
    return starts;
}

MarkSettings MarkSettings::From(const PatternDialogState& dialog)
{
    MarkSettings s;
    s.kind = dialog.kind;
    s.family = dialog.family;
    // The "NN-" prefix is added before the cut, so it counts against the length limit.
    s.reason = CutTo(dialog.NoNap ? "NN-" + dialog.Alias : dialog.Alias, kMaxReason);
    s.StrtTime = dialog.StrtTime;
    s.EndTime = dialog.EndTime;
    s.WeekDay = dialog.WeekDay;
    s.fullWeek = dialog.FullWeek();
    s.WeekBegin = dialog.WeekBegin;
    return s;
}

void MarkPatternDay(const MarkSettings& settings, DayList& days, std::size_t position, MarkWalk& walk,
                    Prompter& prompter)
{
    // These references pick the overnight or the day-visit fields once, so the rest of the
    // function writes either kind through the same names.
    TDayEntry& day = days[position];
    const bool overnight = settings.kind == PatternKind::Overnight;
    bool& flag = overnight ? day.Overnight : day.DayVisit;
    std::string& reason = overnight ? day.OvernightReason : day.DayVisitReason;
    std::string& start = overnight ? day.OvernightStart : day.DayVisitStart;
    std::string& end = overnight ? day.OvernightEnd : day.DayVisitEnd;

    const bool startsStay = !walk.InRun;
    const int weekday = WeekdayIndex(day);
    const int nextWeekday = (weekday + 1) % 7;
    // In full-week mode the stay goes on until the next day would be the week-begin day. Example:
    // WeekBegin 4 (Friday) ends the stay on Thursday. Otherwise it goes on when the next weekday
    // is selected.
    const bool goesOn = settings.fullWeek ? nextWeekday != settings.WeekBegin
                                          : weekday >= 0 && settings.WeekDay[static_cast<std::size_t>(nextWeekday)];

    if (flag) {
        // Once the user answers yes to all, existing marks are overwritten without asking.
        if (!walk.YesToAll) {
            std::string line1 = day.Month + " " + std::to_string(day.Day) + " (" + day.Weekday + ") is already marked as ";
            if (overnight)
                line1 += "an Overnight";
            else
                line1 += settings.family == PatternFamily::Monthly ? "a Day Visit" : "an Day Visit";
            line1 += " because of \"" + reason + "\"";
            const OverwriteAnswer answer = AskOverwrite(line1, "Overwrite it?", walk.YesToAll, prompter);
            if (answer == OverwriteAnswer::Skip) {
                // A declined first day starts no stay; a declined day inside a stay leaves the stay going.
                walk.InRun = startsStay ? false : goesOn;
                return;
            }
            // Stopped ends the walk loops, which check it before marking again.
            if (answer == OverwriteAnswer::Stop) {
                walk.Stopped = true;
                prompter.Show(PromptKind::Information, "List application terminated by operator request.");
                return;
            }
        }
        // An overwritten day counts as added only when its old reason is a remark.
        if (IsRemark(reason))
            ++walk.AddedCount;
    } else {
        // AnyNewDay later adds the alias to the kind's reason list.
        ++walk.AddedCount;
        walk.AnyNewDay = true;
    }

    flag = true;
    reason = settings.reason;
    if (overnight) {
        // Only the first day of a stay gets the start time, and only its last day gets the end
        // time. Example, a Fri–Sun overnight: Fri is StrtTime/kNoTime, Sat is kNoTime/kNoTime, Sun
        // is kNoTime/EndTime.
        start = startsStay ? settings.StrtTime : std::string(kNoTime);
        end = goesOn ? std::string(kNoTime) : settings.EndTime;
        // The calendar's last day: the stay ends at its midnight.
        if (position + 1 >= days.size())
            end = settings.EndTime.find('M') != std::string::npos ? "12:00AM" : std::string(kNoTime);
    } else {
        // A day visit carries both times on every day.
        start = settings.StrtTime;
        end = settings.EndTime;
    }
    walk.InRun = goesOn;
}

PatternResult ApplyPattern(PatternDialogState& dialog, AppContext& ctx)
{
    PatternResult result;
    // Without a weekday nothing is checked or changed, and focus goes to the weekday list.
    if (!dialog.AnyWeekday()) {
        ctx.prompter.Show(PromptKind::Error, "You must select a day from the Weekday list\n\rbefore you can apply the "
                                             "days to your calendar.");
        result.focus = kFocusWeekDay;
        return result;
    }
    result.focus = CheckDateCombos(dialog.range, ctx.prompter);
    if (result.focus != 0 || CheckRangeInsideCalendar(dialog.range, dialog.CalendarLastDay, ctx.prompter) != 0) {
        ++ctx.state.ChangeCount;
        return result;
    }

    const DateRange dates = RangeDates(dialog.range);
    const MarkSettings settings = MarkSettings::From(dialog);
    // The snapshot is taken before any day changes, so Undo returns the calendar to its state
    // before Apply even if the walk stops part-way.
    ctx.state.TakeUndoSnapshot();
    dialog.UndoEnabled = true;
    MarkWalk walk;
    // The dialog's family picks the walk: the odd/even/all word, or the monthly ordinal.
    if (dialog.family == PatternFamily::OddEvenAll)
        WalkOddEvenAll(dialog.PatternWord, dates, settings, ctx.state, walk, ctx.prompter);
    else
        WalkMonthly(dialog.Ordinal, dates, settings, ctx.state, walk, ctx.prompter);

    // The alias joins the reason list only when at least one unmarked day was newly marked.
    if (walk.AnyNewDay) {
        ReasonList& list =
            dialog.kind == PatternKind::Overnight ? ctx.state.OverniteReasons : ctx.state.DayVisitReasons;
        list.AddExact(dialog.Alias);
    }
    ctx.Refresh();
    result.done = true;
    result.count = walk.AddedCount;
    result.message = "Added " + std::to_string(walk.AddedCount) + " days of " + dialog.Alias + " to Calendar.";
    ctx.prompter.Show(PromptKind::Information, result.message);
    // NothingPending is cleared only when days were actually added.
    if (walk.AddedCount > 0)
        dialog.NothingPending = false;
    ++ctx.state.ChangeCount;
    dialog.UndoCounted = true;
    return result;
}

std::optional<CalendarState> PatternTrial(const PatternDialogState& dialog, AppContext& ctx)
{
    // A copy of the dialog is used, so the undo and pending flags that ApplyPattern sets leave the
    // shown dialog untouched. The lambda reports whether Apply went ahead.
    PatternDialogState trialDialog = dialog;
    return TrialCalendar(ctx, [&trialDialog](AppContext& trialCtx) { return ApplyPattern(trialDialog, trialCtx).done; });
}

PatternResult RemovePattern(PatternDialogState& dialog, AppContext& ctx)
{
    PatternResult result;
    // The walk needs texts it can read and a range inside the calendar.
    result.focus = CheckDateCombos(dialog.range, ctx.prompter);
    if (result.focus != 0 || CheckRangeInsideCalendar(dialog.range, dialog.CalendarLastDay, ctx.prompter) != 0)
        return result;

    // Unlike Apply, Remove starts with UndoCounted false and raises it only when something was
    // removed.
    ctx.state.TakeUndoSnapshot();
    dialog.UndoEnabled = true;
    dialog.UndoCounted = false;
    const bool overnight = dialog.kind == PatternKind::Overnight;
    const std::string noNapAlias = "NN-" + dialog.Alias;
    DayList& days = ctx.state.DayEntryList;
    int removed = 0;
    // The range walk skips days before the start date and stops at the first day past the end
    // date.
    for (RangeWalk walk(ctx.state, RangeDates(dialog.range)); !walk.AtEnd(); walk.Next()) {
        if (walk.BeforeStart())
            continue;
        if (!walk.InsideEnd())
            break;
        TDayEntry& day = days[walk.Position()];
        bool& flag = overnight ? day.Overnight : day.DayVisit;
        std::string& reason = overnight ? day.OvernightReason : day.DayVisitReason;
        // Only marked days: a day cleared by hand keeps an empty reason that an empty Alias would match.
        if (!flag || !(SameText(reason, dialog.Alias) || SameText(reason, noNapAlias)))
            continue;
        // Both times are cleared along with the flag and reason, so a removed day looks like one
        // that was never marked.
        flag = false;
        reason.clear();
        (overnight ? day.OvernightStart : day.DayVisitStart).clear();
        (overnight ? day.OvernightEnd : day.DayVisitEnd).clear();
        ++removed;
    }
    ctx.Refresh();
    result.done = true;
    result.count = removed;
    result.message = "Removed " + std::to_string(removed) + " days of " + dialog.Alias + " from Calendar.";
    ctx.prompter.Show(PromptKind::Information, result.message);
    // The change count rises only when at least one day was removed.
    if (removed > 0) {
        ++ctx.state.ChangeCount;
        dialog.UndoCounted = true;
        dialog.NothingPending = false;
    }
    return result;
}

} // namespace hs
