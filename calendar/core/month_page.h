#pragma once

#include "calendar_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

inline constexpr int kDayCells = 42;

// A small mark a day cell draws beside its texts (a glyph of a few characters, kept short so that several fit
// the cell's middle row), with what it says in words for the cell's spoken name.
struct CellSign
{
    std::string Glyph;
    std::string Words;

    bool operator==(const CellSign&) const = default;
};

// What one of the 42 day cells of the month page shows.
struct DayCellView
{
    int CellNumber = 0;               // 1..42
    bool Visible = true;              // cells after the month's last day are hidden
    std::string CellMonth;            // upper-cased month name; empty while blank
    std::string CellWeekday;          // "Sunday" .. "Saturday", fixed by column
    int CellDay = -1;                 // -1 while blank
    int CellYear = 0;                 // the calendar year of the day; 0 while blank
    std::optional<std::size_t> Entry; // position of the day in the day list
    std::uint32_t CellColour = kDefaultBackgroundColour;
    bool HasOvernight = false;
    std::string CellOvernightReason; // full reason
    std::string OvernightLabel;      // display form, also the hint
    std::string OvernightTimes;
    std::string OvernightStart; // the times as stored, for the cell's words
    std::string OvernightEnd;
    bool HasDayVisit = false;
    std::string CellDayVisitReason;
    std::string VisitLabel;
    std::string VisitTimes;
    std::string VisitStart;
    std::string VisitEnd;
    bool ShowVisitBar = false; // a counted day visit
    // Further signs of the day, drawn right to left in the middle row, left of the overnight sign.
    std::vector<CellSign> Signs;

    // A counted overnight: the cell's colour and its overnight sign.
    bool CountedOvernight() const { return HasOvernight && !IsRemark(CellOvernightReason); }
    bool operator==(const DayCellView&) const = default;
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
// The cell in words, as a screen reader says it: "Saturday, September 5, 2026: overnight stay, Weekend,
// pickup 6:00 PM, drop-off 8:00 AM the next day", "...: no visit"; empty for a cell without a day.
std::string DayCellWords(const DayCellView& cell);
// "07:00PM" -> "7:00 PM"; any other text stays as it is.
std::string SpokenTime(std::string_view timeText);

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
