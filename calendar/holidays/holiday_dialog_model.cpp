/*
 * Holds the widget-free state of a holiday dialog: the selected year, and for each table row
 * whether it shows and what its tick, times and No-Nap say. Activate, SelectYear and RefreshRows
 * reload every row from the calendar's day list, so unapplied edits are lost. The Set and Pick
 * methods edit a row only while the dialog is active. Apply and Trial both run the time check
 * first, then copy the row choices and hand them to ApplyHolidayRows, Apply on the live context
 * and Trial inside TrialCalendar. HolidaySections turns a country's table into headed groups of
 * rows for the dialog's columns.
 */
#include "holiday_dialog_model.h"

#include "patterns/pattern_frame.h"

#include <algorithm>
#include <utility>

namespace hs {

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Table rows that `pick` accepts, in alphabetical order of caption.
template <typename Pick>
std::vector<std::size_t> SortedRows(Country country, Pick pick)
{
    const auto& table = HolidayTable(country);
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (pick(table[i]))
            rows.push_back(i);
    }
    // Captions are compared upper-cased, so letter case does not change the order; stable_sort
    // keeps table order among captions that differ only in case.
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        return UpperCase(table[a].Caption) < UpperCase(table[b].Caption);
    });
    return rows;
}

} // namespace

// United States: one untitled section in column 0 with every row. United Kingdom: the national
// section in column 0, with Ireland and Scotland in column 1. Canada: a national section in column
// 0, then one section per province, placed in the column named by the provinces table.
std::vector<HolidaySection> HolidaySections(Country country)
{
    std::vector<HolidaySection> sections;
    switch (country) {
    case Country::UnitedStates:
        sections.push_back({0, "", SortedRows(country, [](const HolidayRow&) { return true; })});
        break;
    case Country::UnitedKingdom: {
        HolidaySection national{0, "United Kingdom National Holidays",
                                SortedRows(country, [](const HolidayRow& r) {
                                    // Golden Jubilee is left out here and appended after the
                                    // sorted rows, so it always comes last in the national section
                                    // whatever its caption.
                                    return !Contains(r.Caption, "(UK/") && r.Variant != HolidayVariant::GoldenJubilee;
                                })};
        const auto jubilee = SortedRows(
            country, [](const HolidayRow& r) { return r.Variant == HolidayVariant::GoldenJubilee; });
        national.Rows.insert(national.Rows.end(), jubilee.begin(), jubilee.end());
        sections.push_back(std::move(national));
        sections.push_back(
            {1, "Ireland", SortedRows(country, [](const HolidayRow& r) { return Contains(r.Caption, "(UK/Ire)"); })});
        sections.push_back(
            {1, "Scotland", SortedRows(country, [](const HolidayRow& r) { return Contains(r.Caption, "(UK/Sc)"); })});
        break;
    }
    case Country::Canada: {
        sections.push_back({0, "Canadian National Level Holidays", SortedRows(country, [](const HolidayRow& r) {
                                // The national test matches "(Ca.)" with its closing bracket, so
                                // province captions such as "(Ca./Alberta)" do not fall into this
                                // section.
                                return Contains(r.Caption, "(Ca.)") || r.Caption == "Valentine's Day";
                            })});
        // Each entry gives the column (0 left, 1 right), then the heading and the caption mark
        // that selects its rows.
        const std::pair<int, std::pair<const char*, const char*>> provinces[] = {
            {0, {"Alberta", "(Ca./Alberta)"}},
            {0, {"British Columbia", "(Ca./B.C.)"}},
            {0, {"Manitoba", "(Ca./Manitoba)"}},
            {1, {"New Brunswick", "(Ca./N.B.)"}},
            {1, {"Newfoundland", "(Ca./New)"}},
            {1, {"Northwest Territories", "(Ca./NW)"}},
            {1, {"Nova Scotia", "(Ca./NS)"}},
            {1, {"Ontario", "(Ca./Ontario)"}},
            {1, {"Prince Edward Island", "(Ca./ Prince Edward)"}},
            {1, {"Quebec", "(Ca./Quebec)"}},
            {1, {"Saskatchewan", "(Ca./Sas)"}},
            {1, {"Yukon", "(Ca./Yukon)"}},
        };
        for (const auto& [column, names] : provinces) {
            // The lambda captures this view by value; the view points into a string literal, so it
            // stays valid after the loop.
            const std::string_view mark = names.second;
            sections.push_back(
                {column, names.first, SortedRows(country, [mark](const HolidayRow& r) { return Contains(r.Caption, mark); })});
        }
        break;
    }
    }
    return sections;
}

// rows_ has one entry per table row, so a row index is also a table index; rows hold their
// defaults until Activate loads them.
HolidayDialogModel::HolidayDialogModel(AppContext& ctx, Country country, bool overnight)
    : ctx_(ctx), country_(country), overnight_(overnight), rows_(HolidayTable(country).size())
{
}

std::string HolidayDialogModel::Caption() const
{
    return overnight_ ? "Add/Remove OverNight Holidays" : "Add/Remove Day Visit Holidays";
}

std::string HolidayDialogModel::TabCaption(int tab) const
{
    const CalendarState& s = ctx_.state;
    // Tab 0 shows the trimmed start-year text, and any other tab shows StartYear() + 1.
    const std::string year = tab == 0 ? Trim(s.StartYearText) : std::to_string(s.StartYear() + 1);
    return "Begins " + s.StartMonthText + " " + year;
}

void HolidayDialogModel::Activate()
{
    const CalendarState& s = ctx_.state;
    // Each activation starts on the first year. This label has no "of", unlike the one
    // SelectYear(true) writes.
    year_ = hs::SelectYear(s, true);
    yearLabel_ = "First Year Begins in " + s.StartMonthText + " " + Trim(s.StartYearText);
    // The default times come from the overnight or day-visit boxes, depending on the target, and
    // are passed through CutTo with 8.
    defaultPickup_ = CutTo(overnight_ ? s.OverNiteStrtTime : s.DayVisitStrtTime, 8);
    defaultDropoff_ = CutTo(overnight_ ? s.OverNiteEndTime : s.DayVisitEndTime, 8);
    dialogActive_ = true;
    // A fresh activation counts as unchanged, so Cancel and the close box leave without asking
    // until Apply succeeds.
    changesPending_ = false;
    errorRow_.reset();
    RefreshRows();
}

void HolidayDialogModel::SelectYear(bool firstYear)
{
    const CalendarState& s = ctx_.state;
    year_ = hs::SelectYear(s, firstYear);
    if (firstYear)
        yearLabel_ = "First Year Begins in " + s.StartMonthText + " of " + Trim(s.StartYearText);
    else
        yearLabel_ = "Second Year Begins in " + s.StartMonthText + " of " + std::to_string(s.StartYear() + 1);
    RefreshRows();
}

// Every row is first reset to unticked with the default times. It is then ticked from any day in
// the selected year whose target flag is set and whose reason exactly equals the caption or "NN-"
// plus the caption. This match is case-sensitive.
void HolidayDialogModel::RefreshRows()
{
    const auto& table = Table();
    const auto& list = ctx_.state.DayEntryList;
    for (std::size_t i = 0; i < table.size(); ++i) {
        Row& row = rows_[i];
        row.Shown = HolidayRowOffered(ctx_.state, year_, table[i]);
        row.Choice = HolidayRowChoice{false, defaultPickup_, defaultDropoff_, false};
        row.Marked = false;
        const std::string caption(table[i].Caption);
        const std::string noNapCaption = "NN-" + caption;
        // The last matching day of the year decides the times.
        for (std::size_t d = year_.SelectedYearStart; d < year_.SelectedYearEnd && d < list.size(); ++d) {
            const TDayEntry& e = list[d];
            const bool flag = overnight_ ? e.Overnight : e.DayVisit;
            const std::string& reason = overnight_ ? e.OvernightReason : e.DayVisitReason;
            if (!flag || (reason != caption && reason != noNapCaption))
                continue;
            row.Choice.Ticked = true;
            row.Choice.Pickup = overnight_ ? e.OvernightStart : e.DayVisitStart;
            row.Choice.Dropoff = overnight_ ? e.OvernightEnd : e.DayVisitEnd;
            row.Choice.NoNap = reason == noNapCaption;
            row.Marked = true;
        }
    }
}

void HolidayDialogModel::SetTicked(std::size_t row, bool ticked)
{
    // Unticking keeps the row's times, so ticking it again brings them back.
    if (dialogActive_ && row < rows_.size())
        rows_[row].Choice.Ticked = ticked;
}

void HolidayDialogModel::SetNoNap(std::size_t row, bool noNap)
{
    if (dialogActive_ && row < rows_.size() && rows_[row].Choice.Ticked)
        rows_[row].Choice.NoNap = noNap;
}

// Returns false when the dialog is inactive, the row is out of range or unticked, or the picker
// returns nothing. `box` refers into the row's choice, so the picked time is written straight into
// the model.
bool HolidayDialogModel::PickTime(std::size_t row, bool pickup)
{
    if (!dialogActive_ || row >= rows_.size() || !rows_[row].Choice.Ticked)
        return false;
    HolidayRowChoice& c = rows_[row].Choice;
    std::string& box = pickup ? c.Pickup : c.Dropoff;
    std::string label =
        std::string(pickup ? "Set Start Time for " : "Set End Time for ") + std::string(Table()[row].Caption);
    // An overnight ends on the morning after the holiday, as the other overnight drop-off pickers say.
    if (overnight_ && !pickup)
        label += " (next day)";
    const auto picked = ctx_.times.PickTime(box, label);
    if (!picked)
        return false;
    box = CutTo(*picked, kMaxTime);
    return true;
}

// errorRow_ is overwritten on every call, so a passing check clears any earlier error.
bool HolidayDialogModel::CheckTimes()
{
    std::vector<HolidayRowChoice> choices;
    choices.reserve(rows_.size());
    for (const Row& r : rows_)
        choices.push_back(r.Choice);
    errorRow_ = CheckHolidayRowTimes(ctx_, overnight_, country_, year_, choices);
    return !errorRow_;
}

bool HolidayDialogModel::Apply()
{
    // The check comes first, so when it fails nothing is written to the calendar.
    if (!CheckTimes())
        return false;
    std::vector<HolidayRowChoice> choices;
    choices.reserve(rows_.size());
    for (const Row& r : rows_)
        choices.push_back(r.Choice);
    // ApplyHolidayRows may untick declined rows in this copy. RefreshRows then reloads every row
    // from the calendar, so each row shows what was actually applied.
    ApplyHolidayRows(ctx_, overnight_, country_, year_, choices);
    RefreshRows();
    // Once something has been applied, Cancel and the close box ask before leaving.
    changesPending_ = true;
    return true;
}

std::optional<CalendarState> HolidayDialogModel::Trial()
{
    if (!CheckTimes())
        return std::nullopt;
    std::vector<HolidayRowChoice> choices;
    choices.reserve(rows_.size());
    for (const Row& r : rows_)
        choices.push_back(r.Choice);
    // The lambda captures `choices` by reference; TrialCalendar calls it before it returns. Trial
    // leaves changesPending_ as it is.
    return TrialCalendar(ctx_, [&](AppContext& trialCtx) {
        ApplyHolidayRows(trialCtx, overnight_, country_, year_, choices);
        return true;
    });
}

bool HolidayDialogModel::RequestCancel()
{
    // When nothing has been applied, Cancel closes without asking.
    if (!changesPending_)
        return true;
    return ctx_.prompter.Ask(PromptKind::Warning,
                             "Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?",
                             BtnYes | BtnNo) == BtnYes;
}

bool HolidayDialogModel::RequestCloseBox()
{
    if (!changesPending_)
        return true;
    if (ctx_.prompter.Ask(PromptKind::Confirmation, "Closing now will cause all changes to be lost!\n\rClose anyway?",
                          BtnYes | BtnNo) == BtnYes)
        return true;
    // After a "No", the message points the user to Save/Close, and false keeps the dialog open.
    ctx_.prompter.Ask(PromptKind::Information,
                      "Please use the \"Save/Close\" button\n\rto save your changes and close.", BtnOk);
    return false;
}

void HolidayDialogModel::SaveClose()
{
    // Totals are recounted once here rather than after each Apply. Clearing changesPending_ lets a
    // later close leave without asking.
    ctx_.state.RecountTotals();
    changesPending_ = false;
}

} // namespace hs
