/*
 * Builds the 42 day cells of the shown month from the calendar state's day list, along with the
 * cell's spoken words, the time range texts, the 24 month-button captions and month-by-month
 * navigation. BuildMonthPage starts from BlankMonthPage and uses FirstOfShownMonth to find the
 * month's first entry. It then moves to the column of that entry's weekday and fills one cell per
 * entry until the month changes, then blanks and hides the rest. The page's year and
 * MonthYearCaption both read YearOfMonth, which only LabelMonthButtons fills. NextMonth, PrevMonth
 * and ShowMonth keep ShownMonthIndex, ShowingFirstYear and ShownMonthNumber in step across the two
 * years.
 */
#include "month_page.h"

#include "actual_record.h"

#include <cctype>

namespace hs {

namespace {

bool HasTime(std::string_view t)
{
    return !IsNoTime(t);
}

// The first entry of the shown month in the shown year, or the list size.
std::size_t FirstOfShownMonth(const CalendarState& state)
{
    const auto& list = state.DayEntryList;
    // The second year's entries begin at SecondYearStart, so the search for the month name only
    // looks in the shown year.
    std::size_t i = state.ShowingFirstYear ? 0 : state.SecondYearStart;
    const std::string_view wanted = MonthNames[static_cast<std::size_t>(state.ShownMonthIndex % 12)];
    while (i < list.size() && list[i].Month != wanted)
        ++i;
    return i;
}

// A reason as it is said: without the pattern's "Even "/"Odd "/"All ", the "NN-" and the remark's "*".
struct SpokenReason
{
    std::string Text;
    bool NoNap = false;
    bool Remark = false;
};

// The three-character no-nap prefix is removed before the remark test, because IsRemark looks at
// the text that is left after it.
SpokenReason SpeakReason(std::string_view reason)
{
    SpokenReason out;
    out.NoNap = HasNoNap(reason);
    std::string shown = DisplayReason(reason);
    if (out.NoNap)
        shown.erase(0, 3);
    out.Remark = IsRemark(shown);
    if (out.Remark)
        shown.erase(0, 1);
    out.Text = Trim(shown);
    return out;
}

// Empty parts are skipped, so a missing reason or time leaves no stray ", ".
void AddPart(std::string& out, std::string_view part)
{
    if (part.empty())
        return;
    if (!out.empty())
        out += ", ";
    out += part;
}

std::string MarkWords(bool overnight, std::string_view reason, std::string_view start, std::string_view end)
{
    const SpokenReason r = SpeakReason(reason);
    std::string out;
    if (r.Remark)
        out = overnight ? "overnight remark, not counted" : "day visit remark, not counted";
    else
        out = overnight ? "overnight stay" : "day visit";
    AddPart(out, r.Text);
    if (r.NoNap)
        AddPart(out, "no nap");
    const bool s = !IsNoTime(start);
    const bool e = !IsNoTime(end);
    // An overnight speaks pickup and drop-off separately, while a day visit joins them into one
    // phrase. For example, a day visit with only a start of "09:00AM" and no reason gives "day
    // visit, from 9:00 AM".
    if (overnight) {
        if (s)
            AddPart(out, "pickup " + SpokenTime(start));
        if (e)
            AddPart(out, "drop-off " + SpokenTime(end) + " the next day");
    } else if (s && e) {
        AddPart(out, SpokenTime(start) + " to " + SpokenTime(end));
    } else if (s) {
        AddPart(out, "from " + SpokenTime(start));
    } else if (e) {
        AddPart(out, "until " + SpokenTime(end));
    }
    return out;
}

// The number and weekday are copied out first, because assigning a fresh DayCellView clears them
// too.
void MakeBlank(DayCellView& cell, std::uint32_t background)
{
    const int number = cell.CellNumber;
    const std::string weekday = cell.CellWeekday;
    cell = DayCellView{};
    cell.CellNumber = number;
    cell.CellWeekday = weekday;
    cell.CellColour = background;
}

} // namespace

std::string TimeRangeText(std::string_view start, std::string_view end)
{
    const bool s = HasTime(start);
    // An end only counts when its first six characters are not kNoTime either, so an end that
    // merely starts with the no-time text is still no time.
    const bool e = HasTime(end) && end.substr(0, 6) != kNoTime;
    // An overnight end carries " >", and then the narrower separator and padding are used. For
    // example, start "07:00PM" and end "08:00AM >" give "07:00PM - 08:00AM >".
    const bool arrow = end.find('>') != std::string_view::npos;
    std::string out;
    if (s && e)
        out = std::string(start) + (arrow ? " - " : "  -  ") + std::string(end);
    else if (e)
        out = std::string(arrow ? 15 : 17, ' ') + std::string(end);
    else if (s)
        out = std::string(start);
    return CutTo(out, 30);
}

std::string SpokenTime(std::string_view timeText)
{
    const std::string t = Trim(timeText);
    const bool clock = t.size() == 7 && std::isdigit(static_cast<unsigned char>(t[0])) &&
                       std::isdigit(static_cast<unsigned char>(t[1])) && t[2] == ':' &&
                       std::isdigit(static_cast<unsigned char>(t[3])) &&
                       std::isdigit(static_cast<unsigned char>(t[4])) && (t[5] == 'A' || t[5] == 'P') &&
                       t[6] == 'M';
    if (!clock)
        return t;
    // Only the exact seven-character form is changed: a leading zero is dropped and a blank goes
    // before AM or PM, so "12:30AM" becomes "12:30 AM".
    return (t[0] == '0' ? t.substr(1, 4) : t.substr(0, 5)) + " " + t.substr(5);
}

std::string DayCellWords(const DayCellView& cell)
{
    if (cell.CellDay < 0 || !cell.Entry)
        return {};
    // If the month text is not a known name, the cell's stored upper-cased text is spoken as it
    // is.
    const int month = MonthNumber0(cell.CellMonth);
    std::string out = cell.CellWeekday + ", " +
                      std::string(month >= 0 ? MonthNames[static_cast<std::size_t>(month)] : cell.CellMonth) +
                      " " + std::to_string(cell.CellDay) + ", " + std::to_string(cell.CellYear) + ": ";
    std::string marks;
    if (cell.HasOvernight)
        marks = MarkWords(true, cell.CellOvernightReason, cell.OvernightStart, cell.OvernightEnd);
    if (cell.HasDayVisit) {
        if (!marks.empty())
            marks += "; ";
        marks += MarkWords(false, cell.CellDayVisitReason, cell.VisitStart, cell.VisitEnd);
    }
    out += marks.empty() ? "no visit" : marks;
    for (const CellSign& sign : cell.Signs) {
        if (!sign.Words.empty())
            out += "; " + sign.Words;
    }
    return out;
}

std::string OvernightEndText(std::string_view end)
{
    std::string out(end);
    // Any text containing 'M' counts as a clock time and gets the next-day mark.
    if (out.find('M') != std::string::npos)
        out += " >";
    return out;
}

std::string OvernightTimesText(const TDayEntry& e)
{
    return TimeRangeText(e.OvernightStart, OvernightEndText(e.OvernightEnd));
}

std::string DayVisitTimesText(const TDayEntry& e)
{
    return TimeRangeText(e.DayVisitStart, e.DayVisitEnd);
}

MonthPage BlankMonthPage(const CalendarState& state)
{
    MonthPage page;
    for (int i = 0; i < kDayCells; ++i) {
        auto& cell = page[static_cast<std::size_t>(i)];
        cell.CellNumber = i + 1;
        cell.CellWeekday = std::string(WeekdayNames[static_cast<std::size_t>(i % 7)]);
        MakeBlank(cell, state.Prefs.BACKGRNDCOL);
        cell.CellColour = kDefaultBackgroundColour;
    }
    return page;
}

MonthPage BuildMonthPage(const CalendarState& state)
{
    // Starting from the blank page means the early returns still give all 42 cells with their
    // numbers and weekdays.
    MonthPage page = BlankMonthPage(state);
    if (!state.HasCalendar())
        return page;
    const auto& list = state.DayEntryList;
    std::size_t i = FirstOfShownMonth(state);
    if (i >= list.size())
        return page;
    const std::string month = list[i].Month;
    const auto shownMonth = static_cast<std::size_t>(state.ShownMonthIndex % 12);
    // YearOfMonth holds first-year years, so the second year adds one.
    const int year = state.YearOfMonth[shownMonth] + (state.ShowingFirstYear ? 0 : 1);

    std::size_t c = 0;
    // The first entry's weekday fixes its column. Cells before it keep their blank state, with
    // CellDay of -1, and stay visible.
    while (c < page.size() && !SameText(page[c].CellWeekday, list[i].Weekday))
        ++c;

    const Preferences& p = state.Prefs;
    // The loop stops at the month's end, at the list's end, or after the 42nd cell.
    for (; i < list.size() && list[i].Month == month && c < page.size(); ++i, ++c) {
        const TDayEntry& e = list[i];
        DayCellView& cell = page[c];
        cell.Entry = i;
        cell.CellColour = p.BACKGRNDCOL;
        if (e.Overnight) {
            // A remark overnight keeps the background colour; only a counted overnight takes the
            // overnight colour.
            if (!IsRemark(e.OvernightReason))
                cell.CellColour = p.OVERNITECOL;
            cell.HasOvernight = true;
            cell.CellOvernightReason = e.OvernightReason;
            cell.OvernightLabel = DisplayReason(e.OvernightReason);
            cell.OvernightTimes = OvernightTimesText(e);
            cell.OvernightStart = e.OvernightStart;
            cell.OvernightEnd = e.OvernightEnd;
        }
        if (e.DayVisit) {
            cell.ShowVisitBar = !IsRemark(e.DayVisitReason);
            cell.HasDayVisit = true;
            cell.CellDayVisitReason = e.DayVisitReason;
            cell.VisitLabel = DisplayReason(e.DayVisitReason);
            cell.VisitTimes = DayVisitTimesText(e);
            cell.VisitStart = e.DayVisitStart;
            cell.VisitEnd = e.DayVisitEnd;
        }
        // What really happened, where it differs from the plan, once anything is recorded.
        if (!state.Actual.Empty()) {
            for (ActualSign& sign : ActualDaySigns(state, i))
                cell.Signs.push_back({std::move(sign.Glyph), std::move(sign.Words)});
        }
        cell.Visible = true;
        cell.CellMonth = CutTo(UpperCase(e.Month), 10);
        cell.CellDay = e.Day;
        cell.CellYear = year;
    }
    // Cells after the month's last day are blanked and hidden.
    for (; c < page.size(); ++c) {
        MakeBlank(page[c], kDefaultBackgroundColour);
        page[c].Visible = false;
    }
    return page;
}

std::string MonthYearCaption(const CalendarState& state)
{
    const auto m = static_cast<std::size_t>(state.ShownMonthIndex % 12);
    const int year = state.YearOfMonth[m] + (state.ShowingFirstYear ? 0 : 1);
    return std::string(MonthNames[m]) + "    " + std::to_string(year);
}

std::array<std::string, 24> LabelMonthButtons(CalendarState& state)
{
    std::array<std::string, 24> captions;
    const auto& list = state.DayEntryList;
    const std::size_t end = std::min(state.SecondYearStart, list.size());
    int month = 0;
    int year = state.StartYear();
    // The walk counts each change of month name in the first year's entries, and the year goes up
    // when January appears after the first month. For example, a list starting in March 2024 gives
    // captions[0] "2024  March" and captions[12] "2025  March", and its January, the 11th month,
    // gives "2025  January" and "2026  January".
    for (std::size_t i = 0; i < end && month < 12; ++i) {
        if (i > 0 && list[i].Month == list[i - 1].Month)
            continue;
        ++month;
        if (month > 1 && list[i].Month == "January")
            ++year;
        const int m = MonthNumber0(list[i].Month);
        if (m >= 0)
            state.YearOfMonth[static_cast<std::size_t>(m)] = year;
        captions[static_cast<std::size_t>(month - 1)] = std::to_string(year) + "  " + list[i].Month;
        captions[static_cast<std::size_t>(month + 11)] = std::to_string(year + 1) + "  " + list[i].Month;
    }
    return captions;
}

bool NextMonth(CalendarState& state)
{
    const int m = (state.ShownMonthIndex + 1) % 12;
    // Coming back to the start month means crossing into the second year. If the second year is
    // already shown, the calendar's end has been reached and nothing changes.
    if (m == state.StartMonthIndex) {
        if (!state.ShowingFirstYear)
            return false;
        state.ShowingFirstYear = false;
    }
    state.ShownMonthIndex = m;
    ++state.ShownMonthNumber;
    return true;
}

bool PrevMonth(CalendarState& state)
{
    if (state.ShownMonthIndex == state.StartMonthIndex) {
        if (state.ShowingFirstYear)
            return false;
        state.ShowingFirstYear = true;
    }
    // Adding 11 instead of subtracting 1 keeps the result in 0..11.
    state.ShownMonthIndex = (state.ShownMonthIndex + 11) % 12;
    --state.ShownMonthNumber;
    return true;
}

void ShowMonth(CalendarState& state, int n)
{
    if (n < 1 || n > 24)
        return;
    state.ShownMonthNumber = n;
    state.ShowingFirstYear = n <= 12;
    // Months 13..24 are the second year. For example, with StartMonthIndex 8 and n = 14, inYear is
    // 2 and the index becomes 9.
    const int inYear = n > 12 ? n - 12 : n;
    state.ShownMonthIndex = (state.StartMonthIndex + inYear - 1) % 12;
}

} // namespace hs
