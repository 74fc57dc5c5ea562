#include "month_page.h"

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
    std::size_t i = state.ShowingFirstYear ? 0 : state.SecondYearStart;
    const std::string_view wanted = MonthNames[static_cast<std::size_t>(state.ShownMonthIndex % 12)];
    while (i < list.size() && list[i].Month != wanted)
        ++i;
    return i;
}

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
    const bool e = HasTime(end) && end.substr(0, 6) != kNoTime;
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

std::string OvernightEndText(std::string_view end)
{
    std::string out(end);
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
    MonthPage page = BlankMonthPage(state);
    if (!state.HasCalendar())
        return page;
    const auto& list = state.DayEntryList;
    std::size_t i = FirstOfShownMonth(state);
    if (i >= list.size())
        return page;
    const std::string month = list[i].Month;

    std::size_t c = 0;
    while (c < page.size() && !SameText(page[c].CellWeekday, list[i].Weekday))
        ++c;

    const Preferences& p = state.Prefs;
    for (; i < list.size() && list[i].Month == month && c < page.size(); ++i, ++c) {
        const TDayEntry& e = list[i];
        DayCellView& cell = page[c];
        cell.Entry = i;
        cell.CellColour = p.BACKGRNDCOL;
        if (e.Overnight) {
            if (!IsRemark(e.OvernightReason))
                cell.CellColour = p.OVERNITECOL;
            cell.HasOvernight = true;
            cell.CellOvernightReason = e.OvernightReason;
            cell.OvernightLabel = DisplayReason(e.OvernightReason);
            cell.OvernightTimes = OvernightTimesText(e);
        }
        if (e.DayVisit) {
            cell.ShowVisitBar = !IsRemark(e.DayVisitReason);
            cell.HasDayVisit = true;
            cell.CellDayVisitReason = e.DayVisitReason;
            cell.VisitLabel = DisplayReason(e.DayVisitReason);
            cell.VisitTimes = DayVisitTimesText(e);
        }
        cell.Visible = true;
        cell.CellMonth = CutTo(UpperCase(e.Month), 10);
        cell.CellDay = e.Day;
    }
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
    const int inYear = n > 12 ? n - 12 : n;
    state.ShownMonthIndex = (state.StartMonthIndex + inYear - 1) % 12;
}

} // namespace hs
