/*
 * Carries out the custom list dialog: choosing and checking a template list file, then applying or
 * removing its selected items on the calendar's day list. The check reads the file and keeps only
 * lines that parse as items in CustomDates. It asks the user when the file name's date disagrees
 * with the header or with the calendar's start, and copies the calendar's four default times into
 * the dialog state once a file is accepted. Apply and Remove both take an undo snapshot, turn the
 * selected indices into items and find each item's day. They gather items outside the calendar
 * into one warning box, then report counts. ApplyItems uses StayWriter to join consecutive
 * overnights of one reason, and CustomListTrial runs Apply on a copy through TrialCalendar.
 */
#include "custom_list.h"

#include "core/edit_day.h"
#include "core/file_commands.h"
#include "core/lifecycle.h"

#include <algorithm>
#include <cstdint>

namespace hs {

namespace {

// Header and item lines are cut to this many characters before they are stored.
inline constexpr std::size_t kMaxFileLine = 255;

// A 300-character line keeps its first 255 characters; shorter text is returned unchanged.
std::string Cut(std::string text, std::size_t max)
{
    if (text.size() > max)
        text.resize(max);
    return text;
}

// The calendar day after a date (the first of the next month after a month's last day).
tcl::ItemDate DayAfter(tcl::ItemDate d)
{
    // With DaysInMonth, 28 February 2023 becomes 1 March 2023, and 31 December 2024 becomes 1
    // January 2025.
    if (d.day < tcl::DaysInMonth(d.month, d.year))
        return {d.year, d.month, d.day + 1};
    if (d.month < 12)
        return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

bool SameDate(const tcl::ItemDate& a, const tcl::ItemDate& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// "<reason> dated <Month> <day>, <year>" as written in the item.
std::string DatedText(const tcl::ListItem& item)
{
    // Uses the item's month, day and year text as stored, not a parsed date, so the message shows
    // the file's own wording.
    return ItemReason(item) + " dated " + item.month + " " + item.day + ", " + item.year;
}

} // namespace

// Clears everything a previous file left behind. FileAccepted starts false, so closing before a
// file is accepted is caught by CustomListCloseCheck.
void PrepareCustomListOpening(CustomListDialogState& dialog)
{
    BeginDialogShowing(dialog);
    dialog.CustomDates.clear();
    dialog.SkippedLines = 0;
    dialog.CustomReason.clear();
    dialog.CreationLbl.clear();
    dialog.FileAccepted = false;
}

// Returns false when the user cancels the chooser; otherwise returns whatever CheckCustomListFile
// decides.
bool ChooseCustomListFile(CustomListDialogState& dialog, AppContext& ctx, FileChooser& files)
{
    FileChoice choice;
    choice.Title = "Select a Template Custom List";
    choice.Folder = ctx.ClientFolder;
    choice.Filter = std::string(kCustomListFilter);
    choice.DefaultExtension = "tcl";
    const auto file = files.ChooseOpenFile(choice);
    if (!file)
        return false;
    return CheckCustomListFile(dialog, ctx, *file);
}

// Names that IsAnyCalendarName accepts skip both date prompts below; CustomReason is set to the
// file name either way.
bool CheckCustomListFile(CustomListDialogState& dialog, AppContext& ctx, const std::filesystem::path& file)
{
    const std::string fullName = PathText(file);
    const std::string name = PathText(file.filename());
    const bool anyCalendar = tcl::IsAnyCalendarName(name);
    dialog.CustomReason = name;
    const std::string nameMonth = tcl::NameMonth(name);
    const std::string nameYear = tcl::NameYear(name);

    const tcl::ReadResult read = tcl::ReadTemplateListFile(file);
    // An unreadable file shows the path and the reader's error, and leaves the dialog without an
    // accepted file.
    if (!read.list) {
        ctx.prompter.Show(PromptKind::Error, "Error!  Cannot read the template custom list\n\r" + fullName +
                                                 "\n\r" + read.error);
        dialog.FileAccepted = false;
        return false;
    }
    const std::string header = Cut(read.list->header, kMaxFileLine);
    // Keeps the header from "Custom List" onward, or the whole header when that text is absent. A
    // header "2024 Custom List for school" becomes "Apply Custom List for school".
    const std::size_t at = header.find("Custom List");
    dialog.CreationLbl = "Apply " + header.substr(at == std::string::npos ? 0 : at);
    dialog.CustomDates.clear();
    dialog.SkippedLines = 0;
    // Only items can be applied; other lines are left out of the list.
    for (const std::string& line : read.list->lines) {
        if (tcl::ReadItem(line))
            dialog.CustomDates.push_back(Cut(line, kMaxFileLine));
        else
            ++dialog.SkippedLines;
    }
    dialog.FileAccepted = true;

    // The first prompt runs when the header lacks the name's month (ContainsText) or the name's
    // year; answering No rejects the file.
    if (!anyCalendar &&
        (!tcl::ContainsText(header, nameMonth) || header.find(nameYear) == std::string::npos)) {
        dialog.FileAccepted =
            ctx.prompter.Ask(
                PromptKind::Confirmation,
                "Severe Warning!  The date contents of the file " + fullName +
                    "\n\rdo not match the file name date.  Consequently many reason dates may NOT "
                    "match your calendar date range.\n\r\r\nUse this file anyway?",
                BtnYes | BtnNo) == BtnYes;
    }
    // The second prompt is reached only if the first left the file accepted. It needs the name's
    // year and month to equal the calendar's start texts exactly.
    if (dialog.FileAccepted && !anyCalendar &&
        !(nameYear == ctx.state.StartYearText && nameMonth == ctx.state.StartMonthText)) {
        dialog.FileAccepted =
            ctx.prompter.Ask(
                PromptKind::Warning,
                "SEVERE WARNING!  The date range of this template file\n\rdoes not match the date "
                "range of your calendar and\n\rconsequently many custom reasons dates may NOT "
                "match\n\ryour calendar!\n\r\n\rUse this file anyway?",
                BtnYes | BtnNo) == BtnYes;
    }
    // Times are copied only on acceptance, so later time picks start from the calendar's defaults;
    // the file's folder is remembered as well.
    if (dialog.FileAccepted) {
        dialog.OverNiteStrtTime = ctx.state.OverNiteStrtTime;
        dialog.OverNiteEndTime = ctx.state.OverNiteEndTime;
        dialog.DayVisitStrtTime = ctx.state.DayVisitStrtTime;
        dialog.DayVisitEndTime = ctx.state.DayVisitEndTime;
        RememberClientFolder(ctx, file);
    }
    return dialog.FileAccepted;
}

// Returns false when a file was accepted; otherwise it asks for another file and returns true.
bool CustomListCloseCheck(const CustomListDialogState& dialog, Prompter& prompter)
{
    if (dialog.FileAccepted)
        return false;
    prompter.Show(PromptKind::Information, "Please select another file and try again.");
    return true;
}

// Returns nullopt when the item has no valid date or there is no calendar. The date's month is
// 1-based, while PositionOf takes it 0-based, hence the minus 1.
std::optional<std::size_t> FindItemDay(const CalendarState& state, const tcl::ListItem& item)
{
    const auto date = tcl::DateOf(item);
    if (!date || !state.HasCalendar())
        return std::nullopt;
    return state.PositionOf(date->year, date->month - 1, date->day);
}

// Keeps the text before the first '!', or the whole reason when there is none; "Camp!x" gives
// "Camp".
std::string ItemReason(const tcl::ListItem& item)
{
    return item.reason.substr(0, item.reason.find('!'));
}

namespace {

// The selected items, in the order of the list.
std::vector<tcl::ListItem> SelectedItems(const CustomListDialogState& dialog, const std::vector<std::size_t>& selected)
{
    // Walks the list in list order, not in selection order, so a repeated index yields one item
    // and an index past the end yields none.
    std::vector<tcl::ListItem> items;
    for (std::size_t i = 0; i < dialog.CustomDates.size(); ++i) {
        if (std::find(selected.begin(), selected.end(), i) != selected.end())
            items.push_back(tcl::ReadItem(dialog.CustomDates[i]).value_or(tcl::ListItem{}));
    }
    return items;
}

// Items outside the calendar are told in one box at the end of the run: a global list on a two-year
// calendar has hundreds of them. The box opens with the first one's warning and lists them all.
class OutOfRange
{
public:
    // done must outlive this object. Each Add appends a full warning to result.warnings and a
    // short line to items_.
    OutOfRange(const char* done, CustomListResult& result) : done_(done), result_(result) {}

    void Add(const tcl::ListItem& item)
    {
        result_.warnings.push_back("Warning, " + DatedText(item) +
                                   " is\n\rout of the calendar range and cannot be " + done_ + ".");
        items_.push_back(DatedText(item));
    }
    void Show(Prompter& prompter) const
    {
        // Shows nothing when no item was outside. For one item it shows just the first warning;
        // for several, the first warning plus their count and the full list.
        if (items_.size() == 1)
            prompter.ShowList(PromptKind::Warning, result_.warnings.front(), {});
        else if (items_.size() > 1)
            prompter.ShowList(PromptKind::Warning,
                              result_.warnings.front() + "\n\r\n\r" + std::to_string(items_.size()) +
                                  " of the selected items are out of the calendar range:",
                              items_);
    }

private:
    const char* done_;
    CustomListResult& result_;
    std::vector<std::string> items_;
};

// Apply or Remove with nothing selected; `button` is "Apply" or "Remove".
void AskForSelection(Prompter& prompter, const char* button)
{
    prompter.Show(PromptKind::Information, std::string("You must select one or more custom items, then click the ") +
                                               button + " Button.\n\rPlease try again.");
}

// The end of a run, `done` being "applied" or "removed": the box of items outside the calendar, then the
// counts. A run that marked or cleared a day is one more change.
void ReportRun(CustomListDialogState& dialog, AppContext& ctx, const OutOfRange& outside, const char* done,
               CustomListResult& result)
{
    // The out-of-range box comes first, then the counts box, and the counts text is kept in
    // result.message.
    outside.Show(ctx.prompter);
    const std::string verb(done);
    result.message = "Selected custom items have been " + verb + ".\n\r\n\rThere were " +
                     std::to_string(result.overnights) + " Overnight Stays " + verb + ".\n\rThere were " +
                     std::to_string(result.dayVisits) + " Day Visits " + verb + ".";
    ctx.prompter.Show(PromptKind::Information, result.message);
    if (result.overnights > 0 || result.dayVisits > 0)
        CountDialogChange(dialog, ctx.state);
}

// Sets the mark, the reason and the dialog's two day-visit times, then records the reason as a
// day-visit reason (false).
void WriteDayVisit(CalendarState& s, TDayEntry& day, const std::string& reason, const CustomListDialogState& dialog)
{
    day.DayVisit = true;
    day.DayVisitReason = reason;
    day.DayVisitStart = dialog.DayVisitStrtTime;
    day.DayVisitEnd = dialog.DayVisitEndTime;
    AddReasonToList(s, reason, false);
}

// The stay of item `k` goes on when the next selected item is an overnight of the same reason on the next day.
bool StayContinues(const std::vector<tcl::ListItem>& items, std::size_t k)
{
    // Looks only at the next selected item. Camp overnights on 3 and 4 July continue; a different
    // reason, or a next night of 5 July, do not.
    if (k + 1 >= items.size())
        return false;
    const tcl::ListItem& next = items[k + 1];
    const auto here = tcl::DateOf(items[k]);
    const auto there = tcl::DateOf(next);
    return next.kind == tcl::ItemKind::Overnight && ItemReason(next) == ItemReason(items[k]) && here && there &&
           SameDate(*there, DayAfter(*here));
}

// Writes the overnights of one Apply run, joining consecutive nights of one reason into one stay.
class StayWriter
{
public:
    StayWriter(CalendarState& s, const CustomListDialogState& dialog) : s_(s), dialog_(dialog) {}

    // An item that is not written ends the stay before it: its last written night gets the drop-off, and
    // the next written overnight begins a stay of its own.
    void EndStay()
    {
        // Gives the open stay's last night the dialog's drop-off time, then closes it.
        if (openStay_ != kNoStay)
            s_.DayEntryList[openStay_].OvernightEnd = dialog_.OverNiteEndTime;
        openStay_ = kNoStay;
    }

    void Write(std::size_t position, const std::string& reason, bool continues)
    {
        TDayEntry& day = s_.DayEntryList[position];
        day.Overnight = true;
        day.OvernightReason = reason;
        // Only the first night of a stay gets the pickup time; a night continuing a stay gets
        // none.
        day.OvernightStart = openStay_ != kNoStay ? std::string(kNoTime) : dialog_.OverNiteStrtTime;
        day.OvernightEnd = continues ? std::string(kNoTime) : dialog_.OverNiteEndTime;
        openStay_ = kNoStay;
        // On the list's last day the stay cannot go on, so the drop-off becomes "12:00AM" when the
        // dialog's end time contains 'M', else none. For nights 3, 4 and 5 July: the 3rd gets a
        // pickup, the 4th gets neither time, and the 5th gets the drop-off.
        if (position + 1 == s_.DayEntryList.size())
            day.OvernightEnd = dialog_.OverNiteEndTime.find('M') != std::string::npos ? "12:00AM" : kNoTime;
        else if (continues)
            openStay_ = position;
        AddReasonToList(s_, reason, true);
    }

private:
    CalendarState& s_;
    const CustomListDialogState& dialog_;
    // SIZE_MAX marks "no open stay", since a position is a size_t.
    static constexpr std::size_t kNoStay = SIZE_MAX;
    // The overnight written last while it goes on into the next item's night ("<None>" as its drop-off).
    std::size_t openStay_ = kNoStay;
};

// Writes the items in order, asking before a mark is overwritten, until the user cancels.
void ApplyItems(CustomListDialogState& dialog, AppContext& ctx, const std::vector<tcl::ListItem>& items,
                OutOfRange& outside, CustomListResult& result)
{
    CalendarState& s = ctx.state;
    StayWriter stays(s, dialog);
    // Passed by reference to AskOverwriteMark, so the user's "yes to all" holds for the rest of
    // the run.
    bool yesToAll = false;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const tcl::ListItem& item = items[k];
        const auto position = FindItemDay(s, item);
        // An item outside the calendar closes any open stay before it is set aside for the warning
        // box.
        if (!position) {
            outside.Add(item);
            stays.EndStay();
            continue;
        }
        // Undo is enabled as soon as any item lands in the calendar, even if it is then skipped.
        dialog.UndoEnabled = true;
        TDayEntry& day = s.DayEntryList[*position];
        const bool overnight = item.kind == tcl::ItemKind::Overnight;
        const std::string reason = ItemReason(item);
        // Asks only when the day already has a mark of the same kind as the item.
        if (overnight ? day.Overnight : day.DayVisit) {
            const OverwriteAnswer answer =
                AskOverwriteMark(day, overnight, "a Day Visit because of ", reason, yesToAll, ctx.prompter);
            // Any answer other than Overwrite closes the open stay before stopping or skipping.
            if (answer != OverwriteAnswer::Overwrite)
                stays.EndStay();
            if (answer == OverwriteAnswer::Stop)
                break;
            if (answer == OverwriteAnswer::Skip)
                continue;
        }
        if (overnight) {
            stays.Write(*position, reason, StayContinues(items, k));
            ++result.overnights;
        } else {
            WriteDayVisit(s, day, reason, dialog);
            ++result.dayVisits;
        }
    }
}

} // namespace

CustomListResult ApplyCustomList(CustomListDialogState& dialog, AppContext& ctx,
                                 const std::vector<std::size_t>& selected)
{
    CustomListResult result;
    // The undo snapshot is taken before anything in the calendar changes.
    TakeDialogUndo(dialog, ctx.state);
    const std::vector<tcl::ListItem> items = SelectedItems(dialog, selected);
    if (items.empty()) {
        AskForSelection(ctx.prompter, "Apply");
        return result;
    }
    // done is true once there are selected items, even if all of them lie outside the calendar;
    // CustomListTrial returns this flag to TrialCalendar.
    result.done = true;
    OutOfRange outside("applied", result);
    ApplyItems(dialog, ctx, items, outside, result);
    // Refreshes before the report, so the calendar shows the changes while the boxes are open.
    ctx.Refresh();
    dialog.NothingPending = false;
    ReportRun(dialog, ctx, outside, "applied", result);
    ctx.state.RecountTotals();
    return result;
}

std::optional<CalendarState> CustomListTrial(const CustomListDialogState& dialog, AppContext& ctx,
                                             const std::vector<std::size_t>& selected)
{
    // Works on a copy of the dialog state, so the trial run leaves the real dialog's undo and
    // pending flags untouched.
    CustomListDialogState trialDialog = dialog;
    return TrialCalendar(ctx, [&](AppContext& trialCtx) {
        return ApplyCustomList(trialDialog, trialCtx, selected).done;
    });
}

CustomListResult RemoveCustomList(CustomListDialogState& dialog, AppContext& ctx,
                                  const std::vector<std::size_t>& selected)
{
    CustomListResult result;
    CalendarState& s = ctx.state;
    TakeDialogUndo(dialog, s);
    const std::vector<tcl::ListItem> items = SelectedItems(dialog, selected);
    if (items.empty()) {
        AskForSelection(ctx.prompter, "Remove");
        return result;
    }
    result.done = true;
    dialog.NothingPending = false;
    OutOfRange outside("removed", result);
    for (const tcl::ListItem& item : items) {
        const auto position = FindItemDay(s, item);
        if (!position) {
            outside.Add(item);
            continue;
        }
        TDayEntry& day = s.DayEntryList[*position];
        const std::string reason = ItemReason(item);
        // A mark is cleared only when the item's kind matches and the reasons match without regard
        // to case; other marks are left alone and not counted.
        if (item.kind == tcl::ItemKind::Overnight && day.Overnight && SameText(day.OvernightReason, reason)) {
            day.Overnight = false;
            day.OvernightReason.clear();
            day.OvernightStart = kNoTime;
            day.OvernightEnd = kNoTime;
            ++result.overnights;
        } else if (item.kind == tcl::ItemKind::DayVisit && day.DayVisit &&
                   SameText(day.DayVisitReason, reason)) {
            day.DayVisit = false;
            day.DayVisitReason.clear();
            day.DayVisitStart = kNoTime;
            day.DayVisitEnd = kNoTime;
            ++result.dayVisits;
        }
    }
    // Undo is enabled after any non-empty selection, whether or not a mark was cleared.
    dialog.UndoEnabled = true;
    s.RecountTotals();
    ctx.Refresh();
    ReportRun(dialog, ctx, outside, "removed", result);
    return result;
}

// DayVisitEnd, and any value outside the enum, gets the day-visit ending label.
std::string CustomListTimeLabel(CustomListTime which)
{
    switch (which) {
    case CustomListTime::OverNiteStrt:
        return "Set Start Time for Template Overnight Stays";
    case CustomListTime::OverNiteEnd:
        return "Set Ending Time for Template Overnight Stays (next day)";
    case CustomListTime::DayVisitStrt:
        return "Set Start Time for Template Day Visits";
    case CustomListTime::DayVisitEnd:
        break;
    }
    return "Set Ending Time for Template Day Visits";
}

std::string& CustomListTimeField(CustomListDialogState& dialog, CustomListTime which)
{
    switch (which) {
    case CustomListTime::OverNiteStrt:
        return dialog.OverNiteStrtTime;
    case CustomListTime::OverNiteEnd:
        return dialog.OverNiteEndTime;
    case CustomListTime::DayVisitStrt:
        return dialog.DayVisitStrtTime;
    case CustomListTime::DayVisitEnd:
        break;
    }
    return dialog.DayVisitEndTime;
}

// Offers the field's current value with its label. A cancelled pick leaves the field unchanged and
// returns false.
bool PickCustomListTime(CustomListDialogState& dialog, AppContext& ctx, CustomListTime which)
{
    std::string& field = CustomListTimeField(dialog, which);
    const auto picked = ctx.times.PickTime(field, CustomListTimeLabel(which));
    if (!picked)
        return false;
    field = *picked;
    return true;
}

} // namespace hs
