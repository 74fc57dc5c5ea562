#pragma once

#include "core/calendar_state.h"
#include "reports/report_images.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// Parenting time as courts and support agencies count it: the stretches of time with the non-custodial
// parent ("blocks"), counted by several guidelines' methods, and how far each count is from the thresholds
// those guidelines name. The program counts; it does not advise.

inline constexpr long long kDayMinutes = 1440;

// A stretch of time the child spends with the non-custodial parent, in minutes from midnight of the
// calendar's first day; `End` is the moment the child is dropped off.
struct TimeBlock
{
    long long Start = 0;
    long long End = 0;
    bool Assumed = false; // an assumed pickup, drop-off or visit length was used somewhere in it
    long long Minutes() const { return End - Start; }
    bool operator==(const TimeBlock&) const = default;
};

// The calendar's blocks in time order, overlapping and touching ones joined. `overnightMinutes` (A) and
// `dayVisitMinutes` (D) are the assumed stay and visit lengths: a stay without its pickup starts ⌈A/2⌉
// before the midnight that ends its first day, one without its drop-off ends ⌊A/2⌋ after the midnight that
// ends its last night, and a visit without usable times runs D centred on noon. A stay over the calendar's
// last night with a drop-off at that midnight (the calendar's end) ends as one without its drop-off. Remarks
// take no part.
std::vector<TimeBlock> BlocksOfTime(const DayList& days, int overnightMinutes, int dayVisitMinutes);

// One block by each method. Day amounts are in hundredths of a day so that quarters and halves stay exact.
long long ArizonaHundredths(long long minutes, bool shortBlocksCountAQuarter);
long long TennesseeDays(long long minutes);
long long VirginiaHundredths(const TimeBlock& block);

// The counts of one period (the first calendar year, the second, or both).
struct MethodFigures
{
    int Days = 0;
    int Overnights = 0;          // counted overnights, as in the totals; also UK and Canada nights
    long long MinutesInside = 0; // block minutes that fall inside the period
    int HoursShareTenths = 0;    // MinutesInside of Days x 1440, in tenths of a percent, half up
    long long Arizona = 0;       // hundredths of a day, over the blocks that begin in the period
    long long Tennessee = 0;     // days
    long long Virginia = 0;      // hundredths of a day
    std::size_t FirstBlock = 0;  // the period's blocks: [FirstBlock, EndBlock) of the calendar's list
    std::size_t EndBlock = 0;
    bool operator==(const MethodFigures&) const = default;
};

// The period's figures from the calendar's blocks; `period` chooses which blocks count and which minutes.
struct ParentingMethods
{
    std::vector<TimeBlock> Blocks;
    std::array<MethodFigures, 3> Periods; // indexed by CareTimePeriod
    bool ArizonaShortBlocks = false;
    const MethodFigures& Of(CareTimePeriod period) const { return Periods[static_cast<std::size_t>(period)]; }
};
ParentingMethods ComputeParentingMethods(const CalendarState& state, bool arizonaShortBlocks);

// The share of `minutes` in `days` whole days in tenths of a percent, halves rounded up; 0 without days.
int ShareTenths(long long minutes, int days);
// "28.6%": tenths of a percent with one decimal and no leading zero.
std::string ShareText(int tenths);
// An amount in hundredths with as few decimals as it needs: 350 -> "3.5", 325 -> "3.25", 300 -> "3",
// -50 -> "-0.5". `decimals` 2 always writes two ("12.50").
std::string AmountText(long long hundredths, int decimals = -1);

// How a threshold is met: by a count at or above it, above it, or at or below it (a ceiling).
enum class ThresholdKind
{
    AtLeast,
    MoreThan,
    AtMost
};
// "at_least", "more_than", "at_most".
std::string_view ThresholdKindName(ThresholdKind kind);

// A threshold of a method, whether a year's count meets it, and the change of the count that would change
// that: its size (always positive) and its direction.
struct ThresholdDistance
{
    std::string Method;        // "uk_nights", "canada_nights", "hours_share", "virginia", "tennessee"
    std::string Label;         // "UK 104 nights"
    std::string ThresholdText; // "104", "40%"
    bool Percent = false;      // the threshold is a share of the time ("40%")
    long long Threshold = 0;   // in the method's unit (days, nights, or per cent)
    ThresholdKind Kind = ThresholdKind::AtLeast;
    bool Met = false;
    // In hundredths of the method's unit (hours for the hours share, rounded to the hundredth): how much
    // more (`More`) or fewer the count needs for Met to change. Not met: at least, threshold − count; more
    // than, threshold + step − count; at most, count − threshold. Met: at least, count − threshold + step;
    // more than, count − threshold; at most, threshold + step − count. The step is one night or day, half a
    // Virginia day; the hours share, met, gives the hours above.
    long long Distance = 0;
    bool More = true;
    std::string Words;   // "38½ more days pass 90 days (more than 90 days: shared custody)"
    std::string Meaning; // what the threshold means: "from 104 nights: a reduction of 2/7"
    std::string Brief;   // "Met: 1 fewer night leaves it", "Not met: 3 more nights reach it"
    bool operator==(const ThresholdDistance&) const = default;
};
// The thresholds of one calendar year (they are yearly: both years together have none).
std::vector<ThresholdDistance> Thresholds(const MethodFigures& year);
// A distance as the window and the pages write it: "38½", "17", "12.50" (hours).
std::string DistanceText(const ThresholdDistance& t);

// A moment of the calendar, from its minute offset.
struct CalendarMoment
{
    int Year = 0;
    int Month = 0; // 1..12
    int Day = 0;
    int Weekday = 0; // 0 = Sunday
    int MinuteOfDay = 0;
};
CalendarMoment MomentOf(const CalendarState& state, long long minute);
// "2024-01-05T19:00".
std::string IsoMomentText(const CalendarMoment& m);
// "Fri Jan 5, 2024 07:00PM".
std::string MomentText(const CalendarMoment& m);

// The method rows as the window and the page show them: name, count text and how it counts.
struct MethodRow
{
    std::string Name;
    std::string Count;
    std::string HowCounted;
};
std::vector<MethodRow> MethodRows(const MethodFigures& f, bool arizonaShortBlocks);

// One block as a row of the block list.
struct BlockRow
{
    std::string From, To, Length, Arizona, Tennessee, Virginia;
    bool Assumed = false;
};
BlockRow BlockRowOf(const CalendarState& state, const TimeBlock& block, bool arizonaShortBlocks);

// The note under the block list: what an assumed (*) block took for its missing times.
std::string AssumedTimesNote(const Preferences& prefs);
inline constexpr std::string_view kNotAdviceNote =
    "These are counts by the rules of each method, not advice: which guideline applies, and how, is for "
    "the professional and the court.";
inline constexpr std::string_view kYearlyThresholdsNote =
    "The thresholds are yearly: each year's count is measured against them on its own.";

inline constexpr std::string_view kNoCalendarForMethodsMessage =
    "Please create a calendar before counting parenting time by method.";

} // namespace hs
