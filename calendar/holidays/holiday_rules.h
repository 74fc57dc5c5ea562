#pragma once

#include "core/calendar_state.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace hs {

// One of the calendar's two years, on which the holiday dialogs work.
struct SelectedYear
{
    bool FirstYearSelected = true;
    std::size_t SelectedYearStart = 0; // first day of the year
    std::size_t SelectedYearEnd = 0;   // one past its last day
};

SelectedYear SelectYear(const CalendarState& state, bool firstYear);
// The calendar year in which month `monthIndex0` (0 = January) falls within the selected year.
int CalendarYearOfMonth(const CalendarState& state, const SelectedYear& year, int monthIndex0);

enum class HolidayKind { FixedDate, NthWeekday, LastWeekday, MondayOnOrBefore, EasterOffset };

struct HolidayRule
{
    HolidayKind Kind = HolidayKind::FixedDate;
    int Month = 0;              // 0 = January
    int Day = 0;                // FixedDate, MondayOnOrBefore
    int N = 0;                  // NthWeekday, 1..4
    std::string_view Weekday;   // "MONDAY" .. "SUNDAY"
    int Offset = 0;             // EasterOffset: 0, +1, -2 or -21
};

// Rows of the United Kingdom table whose rule depends on 2002.
enum class HolidayVariant { None, GoldenJubilee, LastMayMonday };

struct HolidayRow
{
    std::string_view Caption; // also the reason text written into the calendar
    HolidayRule Rule;
    std::string_view Tooltip;
    HolidayVariant Variant = HolidayVariant::None;
};

enum class Country { UnitedStates, UnitedKingdom, Canada };

// The country's rows in the order in which Apply processes them.
const std::vector<HolidayRow>& HolidayTable(Country country);

struct EasterDay
{
    std::string_view MonthName; // "March" or "April"
    int Day = 0;
};

// Easter Sunday of `year` plus `offsetDays`; nothing outside 1998..2051.
std::optional<EasterDay> EasterDate(int year, int offsetDays);
inline constexpr int kFirstEasterYear = 1998;
inline constexpr int kLastEasterYear = 2051;

// The positions in the day list on which the rule falls within the selected year.
std::vector<std::size_t> LocateHolidayDays(const CalendarState& state, const SelectedYear& year,
                                           const HolidayRule& rule);

// Whether the row is offered for the selected year (the Golden Jubilee row only while June lies in 2002).
bool HolidayRowOffered(const CalendarState& state, const SelectedYear& year, const HolidayRow& row);

// The days of a row in the selected year, with the 2002 variants applied. In the one year whose May lies
// in 2002 but whose June lies in 2001 the moved bank holiday (4 June 2002) is outside the year: no day.
std::vector<std::size_t> LocateRowDays(const CalendarState& state, const SelectedYear& year,
                                       const HolidayRow& row);

// Whether the year that an Easter-derived rule needs for March or April lies outside the Easter table;
// gives that year.
std::optional<int> UnsupportedEasterYear(const CalendarState& state, const SelectedYear& year);

} // namespace hs
