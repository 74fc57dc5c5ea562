#pragma once

#include "core/calendar_state.h"
#include "core/prompter.h"
#include "reports/hourly_distribution.h"
#include "reports/report_images.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hs {

// (minutes div 60) + " Hrs " + (minutes mod 60) + " Mins"; `wide` puts two blanks after "Hrs". A negative
// duration carries one leading minus sign instead of one on each part.
std::string DurationText(long long minutes, bool wide = false);

// Share of `minutes` in `days` whole days, to a tenth of a percent: "05.3%", "10.0%", "100.0%". A negative
// share reads with a leading minus sign ("-02.5%"); no days gives "00.0%".
std::string PercentOfPeriod(long long minutes, int days);
// A percentage text read back in tenths of a percent (digits before the point × 10 + the tenths digit).
int PercentTenths(std::string_view percentText);

// The fill of the custodial pie slice when the background colour is white (colours are 0x00BBGGRR).
std::uint32_t ContrastColour(std::uint32_t colour);
// The custodial slice colour: BACKGRNDCOL, or ContrastColour(OVERNITECOL) when that is white.
std::uint32_t CustodialSliceColour(const Preferences& prefs);

// "For Calendar Year Beginning <Month> <year> through <Month> <year>" for calendar months first..last
// (1..24).
std::string YearRangeText(const CalendarState& state, int firstMonth, int lastMonth);

// How the whole time of a period divides between the parents.
struct CareTimeFigures
{
    int Days = 0;
    long long OvernightStays = 0;
    long long OvernightMinutes = 0;
    long long DayVisits = 0;
    long long DayVisitMinutes = 0;
    long long NonCustodial = 0; // N
    long long Custodial = 0;    // C

    bool HasMarks() const { return OvernightStays + DayVisits > 0; }
    long long TotalCareHours() const { return static_cast<long long>(Days) * 24; }
};

// From the tables of the last hourly distribution run and the counters' days.
CareTimeFigures ComputeCareTime(const HourlyDistribution& d, const CounterSet& counters,
                                CareTimePeriod period);

// The texts of the care time summary's labels.
struct CareTimeLabels
{
    std::string YearLabel;
    std::string CustodialParentNameLbl;
    std::string NonCustodialParentNameLbl;
    std::string TotalOvrNiteStays;
    std::string TotalOvrNiteTime;
    std::string TotalDayVisits;
    std::string TotalDayVisitTime;
    std::string NonCustTotalTime;
    std::string NonCustTotCare;
    std::string NonCustCareTime;
    std::string CustSubTotalTime;
    std::string CustTotCare;
    std::string CustCareTime;
};
CareTimeLabels CareLabels(const CalendarState& state, const CareTimeFigures& f, CareTimePeriod period);

// Messages of the care time report.
inline constexpr std::string_view kNoCalendarForCareMessage =
    "Please create a calendar before computing Care Time.";
inline constexpr std::string_view kNoMarksForCareMessage =
    "You must mark at least one overnight stay or\n\rone day visit on your calendar before you can\n\rcreate "
    "a Care "
    "Time report.";
inline constexpr std::string_view kCareStaleQuestion =
    "An Hourly Distribution Report must be ran before running\n\ra Care Time report.\n\r\n\rWould you like "
    "to run "
    "an Hourly Distribution Report now?";
inline constexpr std::string_view kCareAbortedMessage =
    "Care Time Report aborted.  Try again after\n\rrunning an Hourly Distribution Report.";
inline constexpr std::string_view kCareErrorsQuestion =
    "The Hourly Distribution Report reported problems with\n\rtimes entered on your calendar.  Care Time "
    "results\n\rwill only be approximate.\n\r\n\rDo you want to proceed to run a Care Time report anyhow?";
inline constexpr std::string_view kParentNamesMessage =
    "Please enter the names of the Custodial\n\rand Non-Custodial parents.";
// Both summaries draw their pages only with both parents named; false with kParentNamesMessage shown.
bool ParentNamesSet(const Preferences& prefs, Prompter& prompter);
// The empty-period message for preview (`printing` false) or printing.
std::string EmptyCarePeriodMessage(bool printing);

} // namespace hs
