/*
 * Applies a click on a calendar day cell to that day's overnight or day-visit mark. EditDay finds
 * the day's entry in the shown year. It then either toggles the mark off and back through the
 * single removal slot per kind in EditDayMemory, or fills a OneDayRequest, runs the dialog through
 * the supplied runner and writes the answer back. Both paths end by recounting totals and setting
 * FileChanged. The other functions guard editing and check reason-box text.
 */
#include "edit_day.h"

namespace hs {

namespace {

// References into one TDayEntry, so assignments through them change the entry itself; a MarkFields
// must not outlive the entry it was taken from.
struct MarkFields
{
    bool& flag;
    std::string& reason;
    std::string& start;
    std::string& end;
};

MarkFields FieldsOf(TDayEntry& e, MarkKind kind)
{
    if (kind == MarkKind::Overnight)
        return {e.Overnight, e.OvernightReason, e.OvernightStart, e.OvernightEnd};
    return {e.DayVisit, e.DayVisitReason, e.DayVisitStart, e.DayVisitEnd};
}

void EnterOrModify(CalendarState& state, const DayCellView& cell, std::size_t pos, MarkKind kind,
                   const OneDayRunner& runDialog)
{
    const bool overnight = kind == MarkKind::Overnight;
    TDayEntry& entry = state.DayEntryList[pos];
    MarkFields f = FieldsOf(entry, kind);
    ReasonList& list = overnight ? state.OverniteReasons : state.DayVisitReasons;
    std::string& boxText = overnight ? state.OverniteReasonText : state.DayVisitReasonText;

    OneDayRequest req;
    req.Kind = kind;
    req.Modifying = f.flag;
    req.DayCursor = pos;
    req.ReasonItems = list.Items();
    const std::string what = overnight ? "Overnight" : "Day Visit";
    const std::string where = cell.CellWeekday + ", " + cell.CellMonth + " " + std::to_string(cell.CellDay);
    std::string reason;
    if (req.Modifying) {
        req.Caption = overnight ? "Modifying an Overnight." : "Modifying a Day Visit.";
        req.ReasonLbl = "Modifying " + what + " for " + where;
        req.Start = f.start;
        req.End = f.end;
        reason = f.reason;
    } else {
        req.Caption = overnight ? "Entering an Overnight." : "Entering a Day Visit.";
        req.ReasonLbl = "Setting " + what + " for " + where;
        req.Start = overnight ? state.OverNiteStrtTime : state.DayVisitStrtTime;
        req.End = overnight ? state.OverNiteEndTime : state.DayVisitEndTime;
        reason = boxText;
    }
    // The dialog shows the no-nap prefix as a checkbox, so the reason goes in without it and comes
    // back with NoNap set separately.
    req.NoNap = HasNoNap(reason);
    req.Reason = WithoutNoNap(reason);

    const std::optional<OneDayAnswer> answer = runDialog(req);
    if (!answer)
        return;

    // An empty answer is stored as a single space, and the "NN-" prefix is put back only on a
    // reason that is not a remark.
    std::string newReason = answer->Reason.empty() ? std::string(" ") : answer->Reason;
    if (answer->NoNap && !IsRemark(newReason))
        newReason = "NN-" + newReason;
    newReason = CutTo(newReason, kMaxEditorReason);
    boxText = newReason;
    list.AddNoCase(newReason);

    // Read before the reason is overwritten below. The hourly report goes stale only when the set
    // of counted reasons changes: modifying a counted reason into a remark turns wasCounted true
    // into nowCounted false, while a new mark makes it stale only when its reason counts.
    const bool wasCounted = !IsRemark(f.reason);
    const bool nowCounted = !IsRemark(newReason);
    if (req.Modifying ? wasCounted != nowCounted : nowCounted)
        state.HourlyReportStale = true;

    f.flag = true;
    f.start = CutTo(answer->Start, kMaxTime);
    f.end = CutTo(answer->End, kMaxTime);
    f.reason = newReason;
}

// A set mark is removed and saved in its kind's one slot; a click on an unmarked day whose
// position matches the slot restores it. Removing another day's mark overwrites the slot, so only
// the latest removal per kind can come back.
void RemoveOrRestore(CalendarState& state, EditDayMemory& memory, std::size_t pos, MarkKind kind)
{
    TDayEntry& entry = state.DayEntryList[pos];
    MarkFields f = FieldsOf(entry, kind);
    LastRemovedMark& saved =
        kind == MarkKind::Overnight ? memory.LastRemovedOvernight : memory.LastRemovedDayVisit;
    if (f.flag) {
        saved.Entry = pos;
        saved.Reason = f.reason;
        saved.Start = CutTo(f.start, 8);
        saved.End = CutTo(f.end, 8);
        if (!IsRemark(f.reason))
            state.HourlyReportStale = true;
        f.flag = false;
        f.reason = " ";
        f.start = std::string(kNoTime);
        f.end = std::string(kNoTime);
    } else if (saved.Entry == pos) {
        f.flag = true;
        f.reason = saved.Reason;
        f.start = saved.Start;
        f.end = saved.End;
        if (!IsRemark(saved.Reason))
            state.HourlyReportStale = true;
        // Emptying the slot makes a second click on the same day do nothing.
        saved = LastRemovedMark{};
    }
}

} // namespace

// The name is checked first, so with neither a name nor a calendar only the name error appears.
EditGuard CheckEditAllowed(std::string_view clientName, bool calendarExists, Prompter& prompter)
{
    if (clientName.empty()) {
        prompter.Ask(PromptKind::Error, "A Client Name is a required entry.", BtnRetry);
        return EditGuard::FocusClientName;
    }
    if (!calendarExists) {
        prompter.Show(PromptKind::Error,
                      "A calendar must be created.  Please click\n\rthe Start button to continue.");
        return EditGuard::FocusStart;
    }
    return EditGuard::Allowed;
}

void EditDay(CalendarState& state, EditDayMemory& memory, const DayCellView& cell, MarkKind mode, bool remove,
             const OneDayRunner& runDialog)
{
    // No calendar, a negative CellDay or a day missing from the list returns before FileChanged is
    // touched.
    if (cell.CellDay < 0 || !state.HasCalendar())
        return;
    const auto pos = state.FindDayEntry(cell.CellMonth, cell.CellDay, state.ShowingFirstYear);
    if (!pos)
        return;
    if (remove)
        RemoveOrRestore(state, memory, *pos, mode);
    else
        EnterOrModify(state, cell, *pos, mode, runDialog);
    // Runs after either branch, so totals are recounted and FileChanged is set even after a
    // cancelled dialog or a click on an unmarked day with nothing to restore.
    state.RecountTotals();
    state.FileChanged = true;
}

void AddReasonToList(CalendarState& state, const std::string& reason, bool overnight)
{
    (overnight ? state.OverniteReasons : state.DayVisitReasons).AddExact(reason);
}

std::string CheckReasonBoxText(std::string text, Prompter& prompter)
{
    // Only a text of exactly the limit draws the notice, and the text is kept as it is.
    if (text.size() == kMaxEditorReason)
        prompter.Show(PromptKind::Information, "Stop!  The maximum reason length is 80 characters,");
    // Everything from the first "!" on is dropped: "Late!bus" keeps "Late".
    const auto bang = text.find('!');
    if (bang != std::string::npos) {
        prompter.Show(PromptKind::Error, "Explanation marks are not allowed in a reason.");
        text.resize(bang);
    }
    return text;
}

bool ReasonKeptWhole(std::string_view text, Prompter& prompter)
{
    // The editors take no more than 80 characters and cut a reason at its "!".
    if (text.size() > kMaxEditorReason) {
        prompter.Show(PromptKind::Information, "Stop!  The maximum reason length is 80 characters,");
        return false;
    }
    if (text.find('!') != std::string_view::npos) {
        prompter.Show(PromptKind::Error, "Explanation marks are not allowed in a reason.");
        return false;
    }
    return true;
}

// The blank test uses the trimmed text, but the untrimmed text is what joins the list.
void ReasonBoxLeft(ReasonList& list, const std::string& text)
{
    if (!Trim(text).empty())
        list.AddNoCase(text);
}

} // namespace hs
