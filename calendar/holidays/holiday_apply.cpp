/*
 * Applies a country's holiday table to the day list of a selected year, marking or clearing the
 * overnight or day-visit flag of each day a row locates. A mark sets the caption as the reason,
 * with "NN-" in front for no nap, plus pickup and drop-off times. A day already marked for
 * something else is overwritten only after a Yes. ApplyHolidayRows takes one undo snapshot, walks
 * table rows and user choices by index and shows the Easter and 2002 notices, then recounts totals
 * and refreshes once. CheckHolidayRowTimes separately checks the times of ticked day-visit rows.
 */
#include "holiday_apply.h"

#include "core/day_dialog_checks.h"

namespace hs {

namespace {

// References into one TDayEntry, so the same code edits either the overnight or the day-visit
// fields; they stay valid only as long as that entry does.
struct TargetFields
{
    bool& Flag;
    std::string& Reason;
    std::string& Start;
    std::string& End;
};

TargetFields Target(TDayEntry& d, bool overnight)
{
    if (overnight)
        return {d.Overnight, d.OvernightReason, d.OvernightStart, d.OvernightEnd};
    return {d.DayVisit, d.DayVisitReason, d.DayVisitStart, d.DayVisitEnd};
}

// Caption "Fair" with noNap gives "NN-Fair"; the result is cut to kMaxReason.
std::string HolidayReason(std::string_view caption, bool noNap)
{
    std::string reason = noNap ? "NN-" : "";
    reason += caption;
    return CutTo(reason, kMaxReason);
}

void ShowEasterCountWarning(AppContext& ctx, std::string_view count, std::string_view caption)
{
    std::string text = "Warning!  There were ";
    text += count;
    text += " \"";
    text += caption;
    text += "\" holidays\n\rwithin your yearly selected time period.";
    ctx.prompter.Ask(PromptKind::Warning, text, BtnOk);
}

} // namespace

bool ReasonBelongsToHoliday(std::string_view reason, std::string_view caption)
{
    // Matches the bare caption or "NN-" followed by it: for "Fair", "NN-Fair" matches but
    // "NN-Fairs" fails the size check.
    if (SameText(reason, caption))
        return true;
    return reason.size() == caption.size() + 3 && SameText(reason.substr(0, 3), "NN-") &&
           SameText(reason.substr(3), caption);
}

bool MarkHolidayDay(AppContext& ctx, bool overnight, std::size_t day, bool apply, std::string_view caption,
                    std::string_view pickup, std::string_view dropoff, bool noNap, bool addToList)
{
    CalendarState& state = ctx.state;
    // at() throws for a day beyond the list.
    TDayEntry& entry = state.DayEntryList.at(day);
    TargetFields f = Target(entry, overnight);

    // Clearing touches only this holiday's own mark; another reason stays, and true is still
    // returned.
    if (!apply) {
        if (f.Flag && ReasonBelongsToHoliday(f.Reason, caption)) {
            f.Flag = false;
            f.Reason.clear();
            f.Start = std::string(kNoTime);
            f.End = std::string(kNoTime);
            state.FileChanged = true;
        }
        return true;
    }

    const std::string reason = HolidayReason(caption, noNap);
    bool addReason = addToList;
    if (f.Flag && !ReasonBelongsToHoliday(f.Reason, caption)) {
        std::string question = entry.Month + " " + std::to_string(entry.Day) + " is set to " + f.Reason +
                               ".\n\rOverwrite with " + std::string(caption) + "?";
        // Any answer except Yes leaves the day as it was and reports a refusal.
        if (ctx.prompter.Ask(PromptKind::Confirmation, question, BtnYes | BtnNo) != BtnYes)
            return false;
    } else if (f.Flag) {
        // The holiday's own mark: only its times or no-nap choice change.
        addReason = false;
    }
    // Also reached for the holiday's own mark, so FileChanged is set even when nothing differs.
    f.Flag = true;
    f.Reason = reason;
    f.Start = CutTo(pickup, kMaxTime);
    f.End = CutTo(dropoff, kMaxTime);
    if (addReason)
        AddReasonToList(state, reason, overnight);
    state.FileChanged = true;
    return true;
}

bool ApplyHolidayRow(AppContext& ctx, bool overnight, const SelectedYear& year, const HolidayRow& row,
                     const HolidayRowChoice& choice)
{
    const std::vector<std::size_t> days = LocateRowDays(ctx.state, year, row);
    // Easter rows pass false for addToList, so their reason is added once below, as the bare
    // caption, instead of once per day.
    const bool easter = row.Rule.Kind == HolidayKind::EasterOffset;

    bool accepted = true;
    for (std::size_t day : days) {
        if (!MarkHolidayDay(ctx, overnight, day, choice.Ticked, row.Caption, choice.Pickup, choice.Dropoff,
                            choice.NoNap, !easter))
            accepted = false;
    }
    if (!choice.Ticked)
        return true;
    if (days.empty()) {
        // Only the Easter rows (and the moved 2002 bank holiday in the year June 2001 - May 2002) can miss.
        ShowEasterCountWarning(ctx, "no", row.Caption);
        return false;
    }
    // A non-Easter row reports false when any overwrite was declined, and the caller then unticks
    // it.
    if (!easter)
        return accepted;
    // Two Easter days give a warning but still count as applied.
    if (days.size() == 2)
        ShowEasterCountWarning(ctx, "two", row.Caption);
    AddReasonToList(ctx.state, std::string(row.Caption), overnight);
    return true;
}

void ApplyHolidayRows(AppContext& ctx, bool overnight, Country country, const SelectedYear& year,
                      std::vector<HolidayRowChoice>& choices)
{
    CalendarState& state = ctx.state;
    const auto& table = HolidayTable(country);
    // One snapshot is taken before any row changes, so a single undo reverts the whole call.
    state.TakeUndoSnapshot();

    const bool mayIn2002 = CalendarYearOfMonth(state, year, 4) == 2002;
    bool easterNoticeShown = false;
    // The shorter of table and choices limits the walk, and rows that are not offered are left
    // untouched.
    for (std::size_t i = 0; i < table.size() && i < choices.size(); ++i) {
        const HolidayRow& row = table[i];
        HolidayRowChoice& choice = choices[i];
        if (!HolidayRowOffered(state, year, row))
            continue;
        if (row.Rule.Kind == HolidayKind::EasterOffset && choice.Ticked && !easterNoticeShown) {
            // Names the year that has no Easter date: the start year is wrong for a second year (start
            // January 2051, second year 2052).
            if (auto unsupported = UnsupportedEasterYear(state, year)) {
                ctx.prompter.Ask(PromptKind::Information,
                                 "Easter Calculation not supported for\n\rthe year " + std::to_string(*unsupported),
                                 BtnOk);
                easterNoticeShown = true;
            }
        }
        // choices is updated in place, so the caller sees which rows were refused or found no
        // days.
        if (!ApplyHolidayRow(ctx, overnight, year, row, choice))
            choice.Ticked = false;

        // Shown for every offered GoldenJubilee row while mayIn2002 is false, whether the row is
        // ticked or not.
        if (row.Variant == HolidayVariant::GoldenJubilee && !mayIn2002) {
            ctx.prompter.Ask(PromptKind::Information,
                             "Notice... Because you have started the year in June, May falls\n\rin year 2003 and, "
                             "if you wish to mark June 4th as a holiday, you\n\rwill need to do so manually.",
                             BtnOk);
        }
        // Read after ApplyHolidayRow, so a row unticked above shows no notice.
        if (row.Variant == HolidayVariant::LastMayMonday && mayIn2002 && choices[i].Ticked) {
            ctx.prompter.Ask(PromptKind::Information,
                             "Notice... Due to Queen Elizabeth II's Golden Jubilee, holiday\n\r\"" +
                                 std::string(row.Caption) + "\"  is being moved to June 4th (in year 2002 only).",
                             BtnOk);
        }
    }
    state.RecountTotals();
    state.ChangeCount += 1;
    ctx.Refresh();
}

std::optional<std::size_t> CheckHolidayRowTimes(AppContext& ctx, bool overnight, Country country,
                                                const SelectedYear& year,
                                                const std::vector<HolidayRowChoice>& choices)
{
    if (overnight)
        return std::nullopt;
    const auto& table = HolidayTable(country);
    const int nap = DurationToMinutes(ctx.state.Prefs.NAPTIME);
    for (std::size_t i = 0; i < table.size() && i < choices.size(); ++i) {
        const HolidayRowChoice& c = choices[i];
        if (!c.Ticked || !HolidayRowOffered(ctx.state, year, table[i]))
            continue;
        // The first ticked, offered row with bad times gets the message, and its index is
        // returned; later rows are not checked. A result of 1 means pickup is not before drop-off,
        // 2 means the total is not above the nap time, and any other nonzero value means a missing
        // time.
        const int result = CheckDayVisitTimes(c.Pickup, c.Dropoff, c.NoNap, nap);
        if (result == 0)
            continue;
        std::string text = "Error in times for holiday " + std::string(table[i].Caption) + "!";
        switch (result) {
        case 1:
            text += "\n\rWhen entering day visit times, the pickup time\n\rmust be earlier than the dropoff "
                    "Time.\n\rPlease try again.";
            break;
        case 2:
            text += "\n\rThe total day visit time must be greater than\n\rthe day visit nap time.  You can "
                    "either make the\n\rpickup time earlier, the dropoff time later,\n\rdecrease the day "
                    "visit nap time found on the \n\rsettings form, or check the no nap check box if\n\rthe "
                    "child will not be napping during this day visit.";
            break;
        default:
            text += "\n\rIf you enter a Pickup (Dropoff) time for a day visit,\n\ryou must also enter a "
                    "Dropoff (Pickup) time.\n\rPlease try again.";
            break;
        }
        ctx.prompter.Ask(PromptKind::Error, text, BtnOk);
        return i;
    }
    return std::nullopt;
}

} // namespace hs
