#pragma once

#include "core/calendar_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

inline constexpr std::size_t kMaxActivityName = 50;
inline constexpr int kMaxAwayDays = 365;

// One away activity (school, day care...) kept with the client.
struct AwayTimeEntry
{
    std::string Name;
    std::string Daily = "00:00"; // hh:mm
    int TotalDays = 0;
    int CustodialDays = 0;
    int NonCustodialDays = 0;
    bool AddNap = false;

    int DailyMinutes() const;
    bool operator==(const AwayTimeEntry&) const = default;
};

// The stored form "School,06:30,180,120,60,True" (one EXCLUSION= value).
std::string StoredForm(const AwayTimeEntry& e);
// Reads a stored form: split at commas, the sixth field is the rest of the line ("False" → no nap, "True" →
// nap). A day field that is not a number reads as 0.
AwayTimeEntry ParseAwayTimeEntry(std::string_view stored);
std::vector<AwayTimeEntry> ParseAwayTimeEntries(const std::vector<std::string>& stored);
std::vector<std::string> StoredForms(const std::vector<AwayTimeEntry>& entries);

// The days and calendar months (1..24) the quality time is measured over: a year without counted marks is
// left out.
struct QualityPeriod
{
    int Days = 0;
    int FirstMonth = 1;
    int LastMonth = 24;
};
QualityPeriod QualityPeriodOf(const CounterSet& counters);
// The warnings shown when the away times dialog becomes active: one for each year left out of the period.
std::vector<std::string> QualityPeriodNotes(const CounterSet& counters);

// What the figures are computed from.
struct QualityInputs
{
    long long QTOTOVRNITES = 0;
    long long QTOTDAYVISITS = 0;
    long long QTOTOVRNITEMINS = 0;
    long long QTOTDAYVISITMINS = 0;
    long long Sleep = 0; // minutes
    long long Nap = 0;   // minutes
    long long NoNapOvernights = 0;
    long long NoNapDayVisits = 0;
    int PeriodDays = 0;

    long long CustodialDays() const { return PeriodDays - QTOTOVRNITES; }
    long long NonCustodialDays() const { return QTOTOVRNITES + QTOTDAYVISITS; }
};
// The inputs from the calendar: its QTOT totals, preferences, no-nap marks and period.
QualityInputs QualityInputsOf(const CalendarState& state);

// Counted overnights and day visits whose reason begins with "NN-".
struct NoNapCounts
{
    long long Overnights = 0;
    long long DayVisits = 0;
};
NoNapCounts CountNoNapMarks(const DayList& days);

struct QualityTimeFigures
{
    long long TotalOvrNiteStays = 0;
    long long TotalOvrNiteTime = 0;
    long long TotalOvrNiteSleep = 0;
    long long TotalDayVisits = 0;
    long long TotalDayVisitTime = 0;
    long long TotalDayVisitSleep = 0;
    long long NonCustTotalTime = 0;
    long long SubTotalQualityTime = 0;
    long long NonCustAway = 0;
    long long NonCustTotQual = 0;
    long long CustSubTotalTime = 0;
    long long CustTotSleep = 0;
    long long CustSubTotal = 0;
    long long CustAway = 0;
    long long CusttotQual = 0;
    std::string NonCustQualTime;
    std::string CustQualTime;
};
QualityTimeFigures ComputeQualityTime(const QualityInputs& in, const std::vector<AwayTimeEntry>& entries);

// The label texts of the summary, keyed by label name, in the order of the form.
std::vector<std::pair<std::string, std::string>> QualityLabelTexts(const QualityTimeFigures& f);

// "Check Away Times": the error messages in order (empty when the entries fit the period) and the figures.
struct AwayCheck
{
    std::vector<std::string> Errors;
    QualityTimeFigures Figures;
    bool Ok() const { return Errors.empty(); }
};
AwayCheck CheckAwayTimes(const QualityInputs& in, const std::vector<AwayTimeEntry>& entries);

// Messages of the quality time report.
inline constexpr std::string_view kNoCalendarForQualityMessage =
    "Please create a calendar before computing quality time.";
inline constexpr std::string_view kNoMarksForQualityMessage =
    "You must mark at least one overnight stay or\n\rone day visit on your calendar before you can\n\rcreate "
    "a "
    "Quality Time report.";
inline constexpr std::string_view kQualityStaleQuestion =
    "An Hourly Distribution Report must be ran before running\n\ra Quality Time report.\n\r\n\rWould you "
    "like to "
    "run an Hourly Distribution Report now?";
inline constexpr std::string_view kQualityAbortedMessage =
    "Quality Time Report aborted.  Try again after\n\rrunning an Hourly Distribution Report.";
inline constexpr std::string_view kQualityErrorsQuestion =
    "The Hourly Distribution Report reported problems with\n\rtimes entered on your calendar.  Quality Time "
    "results\n\rwill only be approximate.\n\r\n\rDo you want to proceed to run Quality Time anyhow?";
inline constexpr std::string_view kAwayCheckOkMessage = "Away Times Check OK";
inline constexpr std::string_view kAwayCheckOkWithErrorsMessage =
    "Warning!  Away Times Check OK however for the best\n\rQuality Time Report accuracy you will need to "
    "return to "
    "the\n\rHourly Distribution Report and remove all errors and warnings";

// Entry rules of the away times dialog.
inline constexpr std::string_view kActivityNameLengthNotice =
    "Notice -- An activity name may not exceed 50 characters.";
inline constexpr std::string_view kActivityCommaMessage = "Sorry, commas are not allowed in Activity names";
inline constexpr std::string_view kIllegalNumberMessage =
    "Illegal character in numeric string.\n\rPlease correct and try again.";
inline constexpr std::string_view kZeroDailyHoursMessage = "Excluded day hours must be greater than 0.";
inline constexpr std::string_view kAwayDaysRangeMessage =
    "Invalid Number of away days.  Please Correct and try again.";
inline constexpr std::string_view kAwayDaysSumMessage =
    "Total Days doesn't equal Custodial days + Non-Custodial days.\n\rPlease correct and try again.";

// The hour and minute fields' up/down buttons: the new value, or nothing when the step is refused.
std::optional<int> StepAwayHours(int hours, int minutes, bool up);
std::optional<int> StepAwayMinutes(int hours, int minutes, bool up);
// Whether a daily time may stand in the fields: 00:00 to 24:00, the limits the buttons keep to. Typed
// digits that would leave them are refused.
bool AwayDailyFits(int hours, int minutes);

// "Add To List" / "Insert Change": the messages in order and whether the entry is taken.
struct EntryValidation
{
    std::vector<std::string> Errors;
    bool Accepted = false;
};
EntryValidation ValidateAwayEntry(const AwayTimeEntry& e);

// The question of "Delete Selection" or "Modify Selection" (`verb` "delete" or "Modify").
std::string AwayEntryQuestion(std::string_view verb, const AwayTimeEntry& e);

} // namespace hs
