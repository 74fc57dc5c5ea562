#pragma once

#include "core/actual_record.h"
#include "core/app_context.h"
#include "core/calendar_state.h"
#include "core/file_chooser.h"
#include "reports/report_images.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace hs {

// Planned and actual time of one period (the first calendar year, the second, or both): what was planned,
// what happened, what was missed and by whose doing, what was added and what changed, and every
// difference with its note.

struct ActualCounts
{
    int Overnights = 0;
    int DayVisits = 0;
    bool operator==(const ActualCounts&) const = default;
};

struct ActualFigures
{
    CareTimePeriod Period = CareTimePeriod::BothYears;
    ActualCounts Planned;
    ActualCounts Actual;                // planned − missed + extra
    std::array<ActualCounts, 3> Missed; // by ActualBy::Custodial, NonCustodial, Agreed
    ActualCounts Extra;
    ActualCounts Changed;
    // Planned overnights that happened, as a share of the planned ones, in tenths of a percent rounded
    // half up; nullopt when none are planned.
    std::optional<int> ExercisedTenths;
    // The period's records in date order, each day's overnight before its visit: the counted ones, and
    // those that no longer fit the plan (not counted).
    std::vector<ActualEntry> Differences;
    std::vector<ActualEntry> NotFitting;

    const ActualCounts& MissedBy(ActualBy by) const;
    ActualCounts MissedTotal() const;
};

ActualFigures ComputeActualFigures(const CalendarState& state, CareTimePeriod period);

// "94.2%" of tenths of a percent; "none planned" is for the caller.
std::string ExercisedText(int tenths);

// The differences as CSV: a heading line, then one line per record (date, weekday, what, who caused it,
// pickup, drop-off, note, recorded), `separator` between fields, fields quoted where they need it, CR LF.
std::string ActualDifferencesCsv(const CalendarState& state, const std::vector<ActualEntry>& entries,
                                 char separator);

// "Export CSV...": asks for the file (in the client folder) and writes the differences with commas. False
// when cancelled or not written (the failure shown through the prompter).
bool SaveActualDifferencesCsv(AppContext& ctx, FileChooser& chooser, const std::vector<ActualEntry>& entries);

// A record's times in words for a list: "pickup 08:00PM, drop-off as planned"; empty when it has none.
std::string ActualTimesText(const ActualEntry& entry);
// "Fri 2026-09-04".
std::string ActualDateText(const ActualDate& date);
// Local time of the recording, "2026-12-15 09:42".
std::string RecordedText(std::chrono::sys_seconds time);

} // namespace hs
