#pragma once

#include "reports/parenting_methods.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// Two plans side by side: the current calendar ("a") and a proposal ("b") over the same 24 months, counted
// by the same methods, with the difference (proposal minus current) and the days they mark differently.

inline constexpr std::string_view kNotSameMonthsMessage = "The two calendars do not cover the same months.";
inline constexpr std::string_view kNoCalendarForCompareMessage =
    "Please create or open a calendar before comparing it with another.";

// Both calendars hold the same 24 months (same first month and year, same days).
bool CoverSameMonths(const CalendarState& a, const CalendarState& b);

// b − a of one period; the hours share in tenths of a percentage point.
struct MethodDifference
{
    int Days = 0;
    int Overnights = 0;
    long long Arizona = 0;   // hundredths of a day
    long long Tennessee = 0; // days
    long long Virginia = 0;  // hundredths of a day
    int UkNights = 0;
    int HoursSharePoints = 0; // tenths
    bool operator==(const MethodDifference&) const = default;
};
MethodDifference DifferenceOf(const MethodFigures& a, const MethodFigures& b);

// What a plan counts on one day: a counted overnight, a counted day visit.
struct DayMarks
{
    bool Overnight = false;
    bool DayVisit = false;
    bool operator==(const DayMarks&) const = default;
};
// "Overnight and day visit", "Overnight", "Day visit" or "Nothing".
std::string DayMarksText(const DayMarks& marks);

struct DayDifference
{
    std::size_t Position = 0; // in the day list
    int Year = 0, Month = 0, Day = 0;
    DayMarks A, B;
    bool operator==(const DayDifference&) const = default;
};
// "2024-01-05".
std::string IsoDateText(const DayDifference& d);

struct PlanComparison
{
    ParentingMethods A;
    ParentingMethods B;
    std::array<MethodDifference, 3> Difference; // indexed by CareTimePeriod
    std::vector<DayDifference> Days;            // every day whose counted overnight or day visit differs
    const MethodDifference& DifferenceIn(CareTimePeriod p) const
    {
        return Difference[static_cast<std::size_t>(p)];
    }
};
// Both calendars must cover the same months (CoverSameMonths).
PlanComparison ComparePlans(const CalendarState& a, const CalendarState& b, bool arizonaShortBlocks);

// Whether both plans were counted with the same assumed stay and visit lengths.
bool SameAssumedTimes(const Preferences& current, const Preferences& proposal);
inline constexpr std::string_view kAssumptionsDifferText =
    "The two plans were counted with different assumed times (see the note under the figures): part of "
    "the difference comes from the assumptions, not from the days marked.";
// The note on assumed times with both plans' lengths, each plan named by `currentName` and `proposalName`.
std::string CompareAssumedNote(const Preferences& current, const Preferences& proposal,
                               const std::string& currentName, const std::string& proposalName);
// Whose time the comparison counts: "Time with Father"; "Time with Father (current plan) and Dad
// (proposal)" when the files name the parent differently.
std::string WhoseTimeText(const Preferences& current, const Preferences& proposal);

// A difference with its sign: "+3", "-0.5", "0"; hundredths, or tenths of a point with `points`.
std::string SignedAmountText(long long hundredths);
std::string SignedPointsText(int tenths);

} // namespace hs
