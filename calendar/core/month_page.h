#pragma once

#include "calendar_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

inline constexpr int kDayCells = 42;

// What one of the 42 day cells of the month page shows.
struct DayCellView
{
    int CellNumber = 0;               // 1..42
    bool Visible = true;              // cells after the month's last day are hidden
    std::string CellMonth;            // upper-cased month name; empty while blank
    std::string CellWeekday;          // "Sunday" .. "Saturday", fixed by column
    int CellDay = -1;                 // -1 while blank
    std::optional<std::size_t> Entry; // position of the day in the day list
    std::uint32_t CellColour = kDefaultBackgroundColour;
    bool HasOvernight = false;
    std::string CellOvernightReason; // full reason
    std::string OvernightLabel;      // display form, also the hint
    std::string OvernightTimes;
    bool HasDayVisit = false;
    std::string CellDayVisitReason;
    std::string VisitLabel;
    std::string VisitTimes;
    bool ShowVisitBar = false; // a counted day visit
};

using MonthPage = std::array<DayCellView, kDayCells>;

// Range text of two times; "<None>" (or an empty text) is no time. At most 30 characters.
std::string TimeRangeText(std::string_view start, std::string_view end);
// An overnight's drop-off is on the next day: a real time gets " >".
std::string OvernightEndText(std::string_view end);
std::string OvernightTimesText(const TDayEntry& e);
std::string DayVisitTimesText(const TDayEntry& e);

// The cells of the shown month (ShownMonthIndex, ShowingFirstYear). Blank cells when no calendar.
MonthPage BuildMonthPage(const CalendarState& state);
MonthPage BlankMonthPage(const CalendarState& state);
// `MonthYearLbl`: month name, four blanks, year.
std::string MonthYearCaption(const CalendarState& state);

// LabelMonthButtons: the 24 captions (e.g. "2024  March"); fills YearOfMonth.
std::array<std::string, 24> LabelMonthButtons(CalendarState& state);

// Navigation; false means "already at the end": the window beeps and nothing changed.
bool NextMonth(CalendarState& state);
bool PrevMonth(CalendarState& state);
// Shows calendar month n (1..24).
void ShowMonth(CalendarState& state, int n);

} // namespace hs
