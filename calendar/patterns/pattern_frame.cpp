/*
 * Holds the widget-free side of the pattern dialogs: the six range combos as texts with item
 * lists, their checks against the calendar, and the conversion of a checked range into dates.
 * RangeWalk steps through the calendar's day list from the first of the range's start month,
 * moving slot by slot through the months recorded in MonthFirstDay, MonthName and MonthYear for
 * slots 1 to 24. The PatternDialogFlags functions carry one showing from BeginDialogShowing
 * through undo snapshots and change counts to Save/Close, Cancel or the close box. TrialCalendar
 * replays an operation on a copy of the calendar for Preview.
 */
#include "pattern_frame.h"

#include "monthly_patterns.h"
#include "odd_even_all.h"

#include <charconv>
#include <tuple>

namespace hs {

namespace {

// After trimming, the whole text must be a decimal int. Anything else, including empty text, a
// trailing letter or out-of-range digits, gives 0: " 12 " gives 12 and "12a" gives 0.
int NumberIn(std::string_view text)
{
    const std::string t = Trim(text);
    int value = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return 0;
    return value;
}

// "March 5, 2025"
std::string DateText(std::string_view month, std::string_view day, std::string_view year)
{
    std::string out(month);
    out += ' ';
    out += day;
    out += ", ";
    out += year;
    return out;
}

// Lists the month names in order from the entries before SecondYearStart, one item for each run of
// equal names, so 31 entries named "March" give a single item.
std::vector<std::string> CalendarMonthItems(const CalendarState& state)
{
    std::vector<std::string> months;
    for (std::size_t i = 0; i < state.SecondYearStart && i < state.DayEntryList.size(); ++i) {
        const std::string& m = state.DayEntryList[i].Month;
        if (months.empty() || months.back() != m)
            months.push_back(m);
    }
    return months;
}

// Lists the years from FirstYearText to LastYearText, both included: "2024" and "2025" give two
// items. An unreadable first year, or a last year before the first, gives an empty list.
std::vector<std::string> CalendarYearItems(const CalendarState& state)
{
    std::vector<std::string> years;
    const int first = NumberIn(state.FirstYearText);
    const int last = NumberIn(state.LastYearText);
    for (int y = first; y <= last && first > 0; ++y)
        years.push_back(std::to_string(y));
    return years;
}

} // namespace

// Finds the first item SameText matches, replaces text with that item's own spelling and returns
// the item's index. On -1 the text is left as typed.
int RangeCombo::Normalize()
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (SameText(items[i], text)) {
            text = items[i];
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Fields are numbered 1 to 6 from FirstMonth through LastYear. Any other number, 0 included, gives
// LastYear.
RangeCombo& PatternRange::Field(int number)
{
    switch (number) {
    case 1: return FirstMonth;
    case 2: return FirstDay;
    case 3: return FirstYear;
    case 4: return LastMonth;
    case 5: return LastDay;
    default: return LastYear;
    }
}

int MonthNumber(std::string_view name)
{
    return MonthNumber0(name) + 1;
}

// Asks whether the second date (given day first, as d2, m2, y2) lies after the first, or on it
// when inclusive. The tied tuples compare year, then month, then day. Only the first date is
// replaced when it is not a real one.
bool DateIsAfter(int y, int m, int d, bool inclusive, int d2, int m2, int y2)
{
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(m - 1, y)) {
        // Not a real date: the 1st of the following month stands for it.
        d = 1;
        // Month 12 or beyond rolls over to January of the next year, and a month below 1 becomes
        // January of the same year. An invalid April 31 becomes May 1.
        if (m >= 12) {
            m = 1;
            ++y;
        } else {
            m = m < 1 ? 1 : m + 1;
        }
    }
    const auto date1 = std::tie(y, m, d);
    const auto date2 = std::tie(y2, m2, d2);
    return inclusive ? date2 >= date1 : date2 > date1;
}

// Finds the month's length by counting down from 31 to the first count DaysInMonth allows, so June
// gives 30. A month number of 0 or less leaves 28. The items become "1" up to that count; the
// combo's text is not touched.
void FillDayCombo(int year, std::string_view monthName, RangeCombo& dayCombo)
{
    const int month = MonthNumber(monthName);
    int days = 28;
    for (int d = 31; d >= 28 && month > 0; --d) {
        if (d <= DaysInMonth(month - 1, year)) {
            days = d;
            break;
        }
    }
    dayCombo.items.clear();
    for (int d = 1; d <= days; ++d)
        dayCombo.items.push_back(std::to_string(d));
}

// Resets the whole range to span the calendar: day 1 of the first month and year, and the last day
// of the last month and year. It returns that last day, which the caller keeps as CalendarLastDay
// for CheckRangeInsideCalendar.
int FillRangeControls(PatternRange& range, const CalendarState& state)
{
    const std::vector<std::string> months = CalendarMonthItems(state);
    const std::vector<std::string> years = CalendarYearItems(state);
    range.FirstMonth.items = months;
    range.LastMonth.items = months;
    range.FirstMonth.text = months.empty() ? std::string() : months.front();
    range.LastMonth.text = months.empty() ? std::string() : months.back();
    range.FirstYear.items = years;
    range.LastYear.items = years;
    range.FirstYear.text = state.FirstYearText;
    range.LastYear.text = state.LastYearText;
    FillDayCombo(NumberIn(range.FirstYear.text), range.FirstMonth.text, range.FirstDay);
    range.FirstDay.text = "1";
    FillDayCombo(NumberIn(range.LastYear.text), range.LastMonth.text, range.LastDay);
    range.LastDay.text = range.LastDay.items.empty() ? std::string() : range.LastDay.items.back();
    return static_cast<int>(range.LastDay.items.size());
}

// Normalize runs on year, then month, then day, and stops at the first that matches no item. Only
// once all three match is the day list refilled for the chosen month, with the day clamped to the
// new last item: 31 becomes 30 on a switch to April.
void RangeSideChanged(RangeCombo& month, RangeCombo& day, RangeCombo& year)
{
    if (year.Normalize() < 0 || month.Normalize() < 0 || day.Normalize() < 0)
        return;
    FillDayCombo(NumberIn(year.text), month.text, day);
    if (!day.items.empty() && NumberIn(day.text) > NumberIn(day.items.back()))
        day.text = day.items.back();
}

// Checks the combos in field order and reports only the first whose text matches no item, with
// that text cut to 25 characters. The field number returned lets the caller focus that combo. A
// return of 0 means all six matched and now carry their items' spelling.
int CheckDateCombos(PatternRange& range, Prompter& prompter)
{
    static constexpr std::array<std::string_view, 6> what = {
        "\"Start On\" month.",   "\"Start On\" day.",   "\"Start On\" year.",
        "\"End Before\" month.", "\"End Before\" day.", "\"End Before\" year.",
    };
    for (int field = 1; field <= 6; ++field) {
        RangeCombo& combo = range.Field(field);
        if (combo.Normalize() >= 0)
            continue;
        prompter.Show(PromptKind::Error, "Invalid entry \"" + CutTo(combo.text, 25) + "\" found in " +
                                             std::string(what[static_cast<std::size_t>(field - 1)]) +
                                             "\n\rPlease correct and try again.");
        return field;
    }
    return 0;
}

// The calendar's bounds come from the item lists: day 1 of the first month and year items, and
// calendarLastDay of the last ones. The return value 1, 2 or 3 names the check that failed, and 0
// means the range fits.
int CheckRangeInsideCalendar(const PatternRange& range, int calendarLastDay, Prompter& prompter)
{
    const int sy = NumberIn(range.FirstYear.text), sm = MonthNumber(range.FirstMonth.text),
              sd = NumberIn(range.FirstDay.text);
    const int ey = NumberIn(range.LastYear.text), em = MonthNumber(range.LastMonth.text),
              ed = NumberIn(range.LastDay.text);
    const std::string firstYear = range.FirstYear.items.empty() ? std::string() : range.FirstYear.items.front();
    const std::string firstMonth = range.FirstMonth.items.empty() ? std::string() : range.FirstMonth.items.front();
    const std::string lastYear = range.LastYear.items.empty() ? std::string() : range.LastYear.items.back();
    const std::string lastMonth = range.LastMonth.items.empty() ? std::string() : range.LastMonth.items.back();
    const int fy = NumberIn(firstYear), fm = MonthNumber(firstMonth);
    const int ly = NumberIn(lastYear), lm = MonthNumber(lastMonth);

    const std::string start = DateText(range.FirstMonth.text, range.FirstDay.text, range.FirstYear.text);
    const std::string end = DateText(range.LastMonth.text, range.LastDay.text, range.LastYear.text);
    // The start is too early when the calendar's first day lies strictly after it. For a calendar
    // starting in March, a start of February 10 of the same year fails here.
    if (DateIsAfter(sy, sm, sd, false, 1, fm, fy)) {
        prompter.Show(PromptKind::Error, "Your \"Start ON...\" Date of " + start +
                                             " comes before\n\rthe beginning of your calendar, " +
                                             DateText(firstMonth, "1", firstYear) + ".\n\rPlease correct and try again.");
        return 1;
    }
    // The end is too late when it lies strictly after the calendar's last day. Ending exactly on
    // that day passes.
    if (DateIsAfter(ly, lm, calendarLastDay, false, ed, em, ey)) {
        prompter.Show(PromptKind::Error, "Your \"End Before...\" Date of " + end +
                                             " comes after\n\rthe ending of your calendar, " +
                                             DateText(lastMonth, std::to_string(calendarLastDay), lastYear) +
                                             ".\n\rPlease correct and try again.");
        return 2;
    }
    // The start must not lie after the end. A range whose start and end are the same day passes.
    if (DateIsAfter(ey, em, ed, false, sd, sm, sy)) {
        prompter.Show(PromptKind::Error, "Your \"Start ON...\" Date of " + start + " comes after\n\ryour \"End Before...\" date of " +
                                             end + ".\n\rPlease correct and try again.");
        return 3;
    }
    return 0;
}

// Turns the six texts straight into year_month_day values with no check of its own. An unreadable
// year or day becomes 0.
DateRange RangeDates(const PatternRange& range)
{
    const auto date = [](const RangeCombo& y, const RangeCombo& m, const RangeCombo& d) {
        return std::chrono::year_month_day{std::chrono::year{NumberIn(y.text)},
                                           std::chrono::month{static_cast<unsigned>(MonthNumber(m.text))},
                                           std::chrono::day{static_cast<unsigned>(NumberIn(d.text))}};
    };
    return {date(range.FirstYear, range.FirstMonth, range.FirstDay),
            date(range.LastYear, range.LastMonth, range.LastDay)};
}

// Finds the entry for day 1 of the start month. When the calendar has none, pos_ is the list size
// and the walk is at its end from the start.
RangeWalk::RangeWalk(const CalendarState& state, const DateRange& range)
    : state_(state), list_(state.DayEntryList), range_(range)
{
    // Month names repeat in the two halves of the calendar: the year tells which one the range starts in.
    const std::optional<std::size_t> first = state.PositionOf(
        static_cast<int>(range.first.year()), static_cast<int>(unsigned(range.first.month())) - 1, 1);
    pos_ = first.value_or(list_.size());
    // Looks among the 24 month slots for the one whose first entry is pos_ and enters it, so the
    // walk knows its month from its first step.
    for (std::size_t slot = 1; slot <= 24 && !AtEnd(); ++slot) {
        if (state_.MonthFirstDay[slot] == pos_)
            EnterMonth(slot);
    }
}

void RangeWalk::EnterMonth(std::size_t slot)
{
    slot_ = slot;
    // The month ends where the next slot begins, or at the list's end after slot 24. A next start
    // that is not after this one, or that lies beyond the list, also counts as the list's end.
    nextMonth_ = slot < 24 ? state_.MonthFirstDay[slot + 1] : list_.size();
    if (nextMonth_ <= state_.MonthFirstDay[slot] || nextMonth_ > list_.size())
        nextMonth_ = list_.size();
    month_ = std::chrono::year{state_.MonthYear[slot]} /
             std::chrono::month{static_cast<unsigned>(MonthNumber(state_.MonthName[slot]))};
}

// Moves one entry forward. Reaching the next month's first entry enters that slot; running past
// slot 24 ends the walk.
void RangeWalk::Next()
{
    ++pos_;
    if (pos_ < nextMonth_ || AtEnd())
        return;
    if (slot_ < 24)
        EnterMonth(slot_ + 1);
    else
        pos_ = list_.size();
}

// The day's date; one its month lacks stands for the 1st of the following month.
std::chrono::year_month_day RangeWalk::Date() const
{
    const int day = list_[pos_].Day;
    if (day >= 1 && day <= 31) {
        // A day the month lacks, such as day 31 in June, fails ok() and falls through to the 1st
        // of the following month.
        const std::chrono::year_month_day date = month_ / std::chrono::day{static_cast<unsigned>(day)};
        if (date.ok())
            return date;
    }
    // When month_ itself is not a valid month, January 1 of its year stands in.
    if (!month_.ok())
        return month_.year() / std::chrono::January / 1;
    return (month_ + std::chrono::months{1}) / 1;
}

// BeforeStart excludes the range's first day, while InsideEnd includes its last, so a day on
// either bound takes part in the range.
bool RangeWalk::BeforeStart() const
{
    return Date() < range_.first;
}

bool RangeWalk::InsideEnd() const
{
    return Date() <= range_.last;
}

// Each chosen weekday is added with a leading space and separated by commas, so Friday and Sunday
// add " Friday, Sunday".
void AppendWeekdayList(std::string& reason, const std::array<bool, 7>& weekdays)
{
    bool first = true;
    for (std::size_t d = 0; d < 7; ++d) {
        if (!weekdays[d])
            continue;
        if (!first)
            reason += ',';
        reason += ' ';
        reason += kWeekdayItems[d];
        first = false;
    }
}

// Returns the position in UpperWeekdayNames of the name that SameText matches with the entry's
// weekday, or -1 when none matches.
int WeekdayIndex(const TDayEntry& day)
{
    for (std::size_t i = 0; i < UpperWeekdayNames.size(); ++i) {
        if (SameText(UpperWeekdayNames[i], day.Weekday))
            return static_cast<int>(i);
    }
    return -1;
}

// Once yesToAll is set, it returns Overwrite without asking. Yes overwrites this day, Yes to All
// also sets the flag for the rest of the walk, No skips the day, and any other button stops.
OverwriteAnswer AskOverwrite(std::string_view line1, std::string_view line2, bool& yesToAll, Prompter& prompter)
{
    if (yesToAll)
        return OverwriteAnswer::Overwrite;
    switch (prompter.AskQuestionBox(line1, line2)) {
    case BtnYes:
        return OverwriteAnswer::Overwrite;
    case BtnYesToAll:
        yesToAll = true;
        return OverwriteAnswer::Overwrite;
    case BtnNo:
        return OverwriteAnswer::Skip;
    default:
        return OverwriteAnswer::Stop;
    }
}

// The wording for overnight stays is fixed, while the caller supplies the day-visit wording. The
// reason quoted is the one already on the day for the same kind of mark.
OverwriteAnswer AskOverwriteMark(const TDayEntry& day, bool overnight, std::string_view dayVisitWording,
                                 const std::string& reason, bool& yesToAll, Prompter& prompter)
{
    if (yesToAll)
        return OverwriteAnswer::Overwrite;
    std::string line1 = day.Weekday + ", " + day.Month + " " + std::to_string(day.Day) + "  is already marked as ";
    line1 += overnight ? std::string_view("an Overnight because of ") : dayVisitWording;
    line1 += (overnight ? day.OvernightReason : day.DayVisitReason) + ".";
    return AskOverwrite(line1, "Overwrite it with " + reason + "?", yesToAll, prompter);
}

bool PatternDialogState::AnyWeekday() const
{
    for (bool b : WeekDay) {
        if (b)
            return true;
    }
    return false;
}

// True only when all seven weekdays are chosen. With no weekday chosen, AnyWeekday is false as
// well.
bool PatternDialogState::FullWeek() const
{
    for (bool b : WeekDay) {
        if (!b)
            return false;
    }
    return true;
}

// Each of the four states gets its fixed kind and family here. ResetPatternDialog leaves kind and
// family alone.
PatternDialogSet::PatternDialogSet()
{
    onOddEvenAll.kind = PatternKind::Overnight;
    onOddEvenAll.family = PatternFamily::OddEvenAll;
    dvOddEvenAll.kind = PatternKind::DayVisit;
    dvOddEvenAll.family = PatternFamily::OddEvenAll;
    onMonthly.kind = PatternKind::Overnight;
    onMonthly.family = PatternFamily::Monthly;
    dvMonthly.kind = PatternKind::DayVisit;
    dvMonthly.family = PatternFamily::Monthly;
}

PatternDialogState& PatternDialogSet::For(PatternFamily family, PatternKind kind)
{
    if (family == PatternFamily::OddEvenAll)
        return kind == PatternKind::Overnight ? onOddEvenAll : dvOddEvenAll;
    return kind == PatternKind::Overnight ? onMonthly : dvMonthly;
}

// Clearing FirstMonth.text is enough to make PrepareOpening refill the whole range at the next
// showing. Prepared, kind and family are kept.
void ResetPatternDialog(PatternDialogState& dialog)
{
    dialog.PatternWord = "Odd";
    dialog.Ordinal = 1;
    dialog.WeekDay = {};
    dialog.WeekBegin = 0;
    dialog.range.FirstMonth.text.clear();
    dialog.StrtTime.clear();
    dialog.EndTime.clear();
    dialog.Alias.clear();
    dialog.NoNap = false;
    dialog.UndoEnabled = false;
}

void ResetPatternDialogs(PatternDialogSet& dialogs)
{
    for (PatternDialogState* d : {&dialogs.onOddEvenAll, &dialogs.dvOddEvenAll, &dialogs.onMonthly, &dialogs.dvMonthly})
        ResetPatternDialog(*d);
}

// Runs once per showing, because Prepared stays set until PatternDialogClosed. Empty times take
// the calendar's default times for the dialog's kind.
void PrepareOpening(PatternDialogState& dialog, const CalendarState& state)
{
    if (dialog.Prepared)
        return;
    BeginDialogShowing(dialog);
    const bool overnight = dialog.kind == PatternKind::Overnight;
    if (dialog.StrtTime.empty())
        dialog.StrtTime = overnight ? state.OverNiteStrtTime : state.DayVisitStrtTime;
    if (dialog.EndTime.empty())
        dialog.EndTime = overnight ? state.OverNiteEndTime : state.DayVisitEndTime;
    // The day-visit odd/even/all dialog keeps its no-nap box between showings.
    if (!(dialog.family == PatternFamily::OddEvenAll && dialog.kind == PatternKind::DayVisit))
        dialog.NoNap = false;
    // A range kept from another calendar would offer months and years this one does not have.
    if (dialog.range.FirstMonth.text.empty() || dialog.range.FirstMonth.items != CalendarMonthItems(state) ||
        dialog.range.FirstYear.items != CalendarYearItems(state))
        dialog.CalendarLastDay = FillRangeControls(dialog.range, state);
}

// Returns nothing when no weekday is chosen, so callers keep the reason they already have.
std::optional<std::string> DefaultReason(const PatternDialogState& dialog)
{
    if (!dialog.AnyWeekday())
        return std::nullopt;
    if (dialog.family == PatternFamily::OddEvenAll)
        return OddEvenAllReason(dialog.PatternWord, dialog.WeekDay, dialog.WeekBegin);
    return MonthlyReason(dialog.Ordinal, dialog.WeekDay, dialog.WeekBegin);
}

void RebuildDefaultReason(PatternDialogState& dialog)
{
    // The reason is cut to kMaxEditorReason, the same limit as the reason edit.
    if (auto reason = DefaultReason(dialog))
        dialog.Alias = CutTo(*reason, kMaxEditorReason);
}

// Cuts the text at its first '!' and reports it once per call: "Trip!!x" becomes "Trip".
std::string CheckAliasText(std::string text, Prompter& prompter)
{
    const std::size_t bang = text.find('!');
    if (bang != std::string::npos) {
        prompter.Show(PromptKind::Error, "Explanation marks are not allowed in a reason.");
        text.resize(bang);
    }
    return text;
}

// This label is passed to the picker as its prompt, while TimePickerTitle supplies the window
// title that the dialog puts on the picker.
std::string TimePickerLabel(PatternKind kind, bool pickup)
{
    if (kind == PatternKind::Overnight)
        return pickup ? "Set Overnight Stay Pickup Time" : "Set Overnight Stay Dropoff Time (next day)";
    return pickup ? "Set Day Visit Pickup Time" : "Set Day Visit Dropoff Time";
}

std::string TimePickerTitle(PatternKind kind, bool pickup)
{
    if (kind == PatternKind::Overnight)
        return pickup ? "Set Overnight Stay Start Time" : "Set Overnight Stay Dropoff Time";
    return pickup ? "Set Day Visit Start Time" : "Set Day Visit Dropoff Time";
}

// The field's current time is offered as the starting value. A cancelled pick leaves the field
// unchanged; a picked time is cut to kMaxTime.
bool PickPatternTime(PatternDialogState& dialog, AppContext& ctx, bool pickup)
{
    std::string& field = pickup ? dialog.StrtTime : dialog.EndTime;
    const auto picked = ctx.times.PickTime(field, TimePickerLabel(dialog.kind, pickup));
    if (!picked)
        return false;
    field = CutTo(*picked, kMaxTime);
    return true;
}

// Each showing starts with nothing pending and nothing to undo.
void BeginDialogShowing(PatternDialogFlags& dialog)
{
    dialog.Prepared = true;
    dialog.NothingPending = true;
    dialog.UndoEnabled = false;
    dialog.UndoCounted = false;
}

// Takes a new snapshot and clears UndoCounted until CountDialogChange records that the operation
// really changed something.
void TakeDialogUndo(PatternDialogFlags& dialog, CalendarState& state)
{
    state.TakeUndoSnapshot();
    dialog.UndoCounted = false;
}

void CountDialogChange(PatternDialogFlags& dialog, CalendarState& state)
{
    ++state.ChangeCount;
    dialog.UndoCounted = true;
}

// Undo reaches back only one step: it restores the last snapshot and then disables itself. Totals
// are recounted and the view is refreshed afterwards.
void UndoPattern(PatternDialogFlags& dialog, AppContext& ctx)
{
    if (!dialog.UndoEnabled)
        return;
    ctx.state.RestoreUndoSnapshot();
    dialog.UndoEnabled = false;
    // A Remove that found nothing did not count as a change; taking it back must not cancel an earlier one.
    if (dialog.UndoCounted)
        --ctx.state.ChangeCount;
    dialog.UndoCounted = false;
    ctx.state.RecountTotals();
    ctx.Refresh();
}

// Only clears the pending flag. The changes already in the calendar and ChangeCount stay as they
// are.
void SaveClosePattern(PatternDialogFlags& dialog)
{
    dialog.NothingPending = true;
}

// Asks only when something is pending. A Yes sets ChangeCount to 0 and lets the window close; any
// other answer keeps it open.
bool CancelPattern(PatternDialogFlags& dialog, AppContext& ctx)
{
    if (dialog.NothingPending)
        return true;
    if (ctx.prompter.Ask(PromptKind::Warning,
                         "Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?",
                         BtnYes | BtnNo) != BtnYes)
        return false;
    dialog.NothingPending = true;
    ctx.state.ChangeCount = 0;
    return true;
}

// A No keeps the window open and points the user to Save/Close.
bool CloseBoxQuery(PatternDialogFlags& dialog, AppContext& ctx)
{
    if (dialog.NothingPending)
        return true;
    if (ctx.prompter.Ask(PromptKind::Confirmation, "Closing now will cause all changes to be lost!\n\rClose anyway?",
                         BtnYes | BtnNo) == BtnYes)
        return true;
    ctx.prompter.Show(PromptKind::Information, "Please use the \"Save/Close\" button\n\rto save your changes and close.");
    return false;
}

void PatternDialogClosed(PatternDialogFlags& dialog)
{
    dialog.Prepared = false;
    dialog.NothingPending = true;
}

namespace {

// Asks what Apply asks; the closing information (the counts) belongs to a real Apply only.
class TrialPrompter final : public Prompter
{
public:
    explicit TrialPrompter(Prompter& real) : real_(real) {}
    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override
    {
        // Information prompts are answered with OK without being shown. Warnings and questions
        // reach the user, so the trial stops where a real Apply would stop.
        return kind == PromptKind::Information ? BtnOk : real_.Ask(kind, text, buttons);
    }
    PromptButton AskQuestionBox(std::string_view line1, std::string_view line2) override
    {
        return real_.AskQuestionBox(line1, line2);
    }
    void ShowList(PromptKind kind, std::string_view text, const std::vector<std::string>& items) override
    {
        if (kind != PromptKind::Information)
            real_.ShowList(kind, text, items);
    }
    void Beep() override { real_.Beep(); }

private:
    Prompter& real_;
};

} // namespace

// Runs apply against a copy of the calendar with the trial prompter, and returns the copy with its
// totals recounted. When apply returns false, it returns nothing.
std::optional<CalendarState> TrialCalendar(const AppContext& ctx, const std::function<bool(AppContext&)>& apply)
{
    CalendarState trial = ctx.state;
    TrialPrompter prompter(ctx.prompter);
    // No Refresh: the main window shows the calendar itself, not the trial.
    AppContext trialCtx{.state = trial,
                        .prompter = prompter,
                        .times = ctx.times,
                        .ProgramFolder = ctx.ProgramFolder,
                        .ClientFolder = ctx.ClientFolder};
    // Today and Now are carried over so the trial works from the same day and time as the real
    // context.
    trialCtx.Today = ctx.Today;
    trialCtx.Now = ctx.Now;
    if (!apply(trialCtx))
        return std::nullopt;
    trial.RecountTotals();
    return trial;
}

} // namespace hs
