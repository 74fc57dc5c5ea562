#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

inline constexpr std::string_view kNoTime = "<None>";
inline constexpr std::size_t kMaxReason = 100;
inline constexpr std::size_t kMaxEditorReason = 80;
inline constexpr std::size_t kMaxTime = 10;

// One calendar day. Strings hold Windows-1252 bytes, as the client file does.
struct TDayEntry
{
    int Day = 0;
    std::string Month;   // "January" .. "December"
    std::string Weekday; // "MONDAY" .. "SUNDAY"
    bool Overnight = false;
    std::string OvernightReason = " ";
    std::string OvernightStart = std::string(kNoTime);
    std::string OvernightEnd = std::string(kNoTime);
    bool DayVisit = false;
    std::string DayVisitReason = " ";
    std::string DayVisitStart = std::string(kNoTime);
    std::string DayVisitEnd = std::string(kNoTime);

    bool operator==(const TDayEntry&) const = default;
};

// The day list in date order; the design's `Next` is the following element.
using DayList = std::vector<TDayEntry>;

extern const std::array<std::string_view, 12> MonthNames;        // "January" ..
extern const std::array<std::string_view, 7> WeekdayNames;       // "Sunday" .. "Saturday"
extern const std::array<std::string_view, 7> UpperWeekdayNames;  // "MONDAY" .. "SUNDAY" (0 = Monday)

std::string UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
std::string Trim(std::string_view text);
// The number of a year text: digits only (no sign), blanks around it allowed. Every reader of the start
// year uses this, so a year is accepted or refused the same way everywhere.
std::optional<int> YearNumber(std::string_view text);

// Index 0..11 of a month name compared without case, or -1.
int MonthNumber0(std::string_view name);
// Index 0..6 (0 = Sunday) of a weekday name compared without case, or -1.
int WeekdayIndexFromSunday(std::string_view name);

bool IsLeapYear(int year);
// 0 = MONDAY .. 6 = SUNDAY
int WeekdayOfJanuaryFirst(int year);
int DaysInMonth(int monthIndex0, int year);

// Builds the twelve months that begin with month `startMonthIndex` of the year after the last "/" of
// `dateText` (a year below 100 has 2000 added).
DayList BuildTwelveMonths(std::string_view dateText, int startMonthIndex);

// Time text: "07:00PM" -> minutes after midnight; only digits 1,2,4,5 and "PM" are read.
int TimeTextToMinutes(std::string_view timeText);
// No time: any text that does not begin with "hh:mm" (digits at the four positions a time is read from):
// "<None>" as the time picker writes it, an empty or blank field as a client file may hold one (a day line
// with a single time), or other text typed into a file. Every check, report and export asks this one
// question.
bool IsNoTime(std::string_view timeText);
// Minutes after midnight (0..1439) -> "hh:mmAM".
std::string MinutesToTimeText(int minutes);
// "hh:mm" duration -> minutes (characters 1-2 hours, 4-5 minutes); 0 for unreadable text.
int DurationToMinutes(std::string_view duration);

// Reason conventions.
bool HasNoNap(std::string_view reason);
std::string WithoutNoNap(std::string_view reason);
bool IsRemark(std::string_view reason);
// A counted mark: flagged and its reason empty or not starting with "*".
bool IsCountedReason(std::string_view reason);
std::string DisplayReason(std::string_view reason);
std::string CutTo(std::string_view text, std::size_t maxLength);

} // namespace hs
