#pragma once

#include "core/calendar_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// A day has 96 quarter-hour slots; slot 0 begins at midnight.
inline constexpr int kSlotsPerDay = 96;
// The legend that opens every error list; a longer list means problems were found.
inline constexpr std::size_t kLegendLines = 7;

// Minute of the day 0..1439 of a time text such as "10:44PM".
int ParseClockTime(std::string_view timeText);
// A pickup or drop-off time is present unless it is no time (IsNoTime, the rule of every reader).
bool TimePresent(std::string_view timeText);
// Slots of a minute count: remainders 8..14 round up, 0..7 down.
int SlotsOf(int minutes);
// Slots of a day-visit length: remainders 7..14 round up (negative lengths keep C++ division).
int DayVisitSlots(int lengthMinutes);

// A duration setting "hh:mm" in minutes and in slots.
struct AssumedDuration
{
    int Minutes = 0;
    int Slots = 0;
};
AssumedDuration DurationOfSetting(std::string_view hhmm);
// " 24 Hrs. 00 Mins. " from "24:00", at most 30 characters.
std::string AssumedText(std::string_view hhmm);

struct WeekdayRow
{
    std::int32_t Count = 0;
    std::int32_t Minutes = 0;
    bool operator==(const WeekdayRow&) const = default;
};
// Index 0 = Sunday .. 6 = Saturday.
using WeekdayTotals = std::array<WeekdayRow, 7>;

struct PassTotal
{
    long long Count = 0;
    long long Minutes = 0;
    bool operator==(const PassTotal&) const = default;
};

enum class BarShape
{
    Top,
    Bottom,
    Float
};

// A range of slots in one day column of a pass's graph.
struct DayBar
{
    int Column = 0; // day position within its year, 0-based; may be the year's length
    BarShape Shape = BarShape::Top;
    int Start = 0; // first slot of a floating bar, 0 otherwise
    int Slots = 0; // R
    bool Flagged = false;
    bool NextColumn = false; // drawn in the column after the day that produced it
    bool operator==(const DayBar&) const = default;
};

enum class Pass
{
    FirstYearOvernights = 0,
    FirstYearDayVisits = 1,
    SecondYearOvernights = 2,
    SecondYearDayVisits = 3
};

// The hourly distribution of the calendar's marks over the quarter hours of each day, the weekday
// tables, the QTOT totals and the list of missing, contradictory and overlapping times.
class HourlyDistribution
{
public:
    explicit HourlyDistribution(CalendarState& state);

    // Rebuilds the assumed texts from the preferences in force.
    void RebuildAssumedTexts();

    // The window's painting: legend, overlap and day-visit checks, then the four passes.
    void RunScreen();
    // Printing and image saving: passes 1 and 2 (page 1, clearing the assumption flags) or 3 and 4
    // (page 2), appending to the current list.
    void RunPage(int page);
    void RunPass(Pass pass);

    // The checks, each appending its messages.
    void AppendLegend();
    void CheckOverlaps();
    void CheckDayVisits();

    bool FoundProblems() const { return ErrorList.size() > kLegendLines; }
    // The messages of a screen run's list: the lines after the legend, without the blank line that closes
    // the checks' messages.
    std::size_t ProblemCount() const;

    std::vector<std::string> ErrorList;
    std::string AssumedOvernightText;
    std::string AssumedDayVisitText;

    WeekdayTotals OvernightTable{};
    WeekdayTotals DayVisitTable{};
    WeekdayTotals SavedFirstYearOvernights{};
    WeekdayTotals SavedFirstYearDayVisits{};
    std::array<PassTotal, 4> PassTotals{};
    std::array<std::vector<DayBar>, 4> Bars;
    bool OvernightAssumed = false;
    bool DayVisitAssumed = false;
    // The two flags as the first year's passes left them (kept with the first year's tables).
    bool FirstYearOvernightAssumed = false;
    bool FirstYearDayVisitAssumed = false;

private:
    void OvernightPass(bool firstYear);
    void DayVisitPass(bool firstYear);
    void FinishPass(Pass pass);

    CalendarState& state_;
    bool runOpen_ = false;
};

} // namespace hs
