#pragma once

#include "day_entry.h"

#include <chrono>
#include <compare>
#include <functional>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct CalendarState;

// What really happened beside the plan: for a day, at most one record of its overnight and one of its
// day visit. The plan (the day list) stays as it was; the record says where reality departed from it.

inline constexpr std::size_t kMaxActualNote = 200;

enum class ActualWhat
{
    MissedOvernight,
    MissedVisit,
    ExtraOvernight,
    ExtraVisit,
    ChangedOvernight,
    ChangedVisit,
};

// Who caused a missed overnight or visit.
enum class ActualBy
{
    None,         // not a missed record
    Custodial,    // time withheld
    NonCustodial, // time not used
    Agreed,
};

// "missed-overnight" ... as the command line and the side file spell them.
std::string_view ActualWhatName(ActualWhat what);
std::optional<ActualWhat> ActualWhatOf(std::string_view name);
// "custodial", "noncustodial", "agreed"; empty for None.
std::string_view ActualByName(ActualBy by);
std::optional<ActualBy> ActualByOf(std::string_view name);

bool IsOvernightRecord(ActualWhat what);
bool IsMissed(ActualWhat what);
bool IsExtra(ActualWhat what);
bool IsChanged(ActualWhat what);

struct ActualDate
{
    int Year = 0;
    int Month = 0; // 1..12
    int Day = 0;
    auto operator<=>(const ActualDate&) const = default;
};
// "2026-09-04".
std::string IsoText(const ActualDate& date);
// A real date written YYYY-MM-DD and nothing else.
std::optional<ActualDate> ActualDateOf(std::string_view iso);

struct ActualEntry
{
    ActualDate Date;
    ActualWhat What = ActualWhat::MissedOvernight;
    ActualBy By = ActualBy::None;
    std::string Pickup; // time text ("07:00PM"), or empty: not known / as planned
    std::string Dropoff;
    std::string Note; // Windows-1252, at most kMaxActualNote bytes
    std::chrono::sys_seconds Recorded{};
    bool operator==(const ActualEntry&) const = default;
};

// The records of one calendar in date order, each day's overnight before its visit.
struct ActualRecord
{
    std::vector<ActualEntry> Entries;
    // The side file was there but could not be read: saving leaves it alone while nothing is recorded.
    bool SideFileUnread = false;

    bool Empty() const { return Entries.empty(); }
    bool operator==(const ActualRecord&) const = default;

    // The day's overnight or visit record, if any.
    const ActualEntry* Find(const ActualDate& date, bool overnight) const;
    // Adds the entry, replacing the day's record of the same overnight or visit.
    void Put(ActualEntry entry);
    // Removes both records of the day; false when there was none.
    bool RemoveDay(const ActualDate& date);
    // Removes the day's overnight or visit record; false when there was none.
    bool Remove(const ActualDate& date, bool overnight);
};

// The time text of a pickup or drop-off as the program writes it ("07:00PM"): hours 00..12, minutes
// 00..59, AM or PM (any case on input). Returns the normalised text, or nullopt for what is no time.
std::optional<std::string> NormalTimeText(std::string_view text);

// The date of a calendar position and the position of a date (nullopt outside the calendar).
ActualDate DateOfPosition(const CalendarState& state, std::size_t position);
std::optional<std::size_t> PositionOfDate(const CalendarState& state, const ActualDate& date);

// A planned overnight or visit: marked and not a remark (a reason beginning with "*").
bool PlannedOvernight(const TDayEntry& day);
bool PlannedVisit(const TDayEntry& day);

// Whether a record still fits the plan: a missed or changed one where the time is planned, an extra one
// where it is not. A record that no longer fits (the plan was changed after it) is kept but not counted.
bool FitsPlan(const CalendarState& state, const ActualEntry& entry);

// A record as asked for: the command line's options or the dialog's fields. Times and note as typed.
struct ActualRequest
{
    ActualDate Date;
    std::optional<ActualWhat> What; // nullopt: as planned (remove the day's records)
    ActualBy By = ActualBy::None;
    std::string Pickup;
    std::string Dropoff;
    std::string Note;
};

// Checks the request against the plan. The entry to put, or the message saying why it is refused.
struct ActualCheck
{
    std::optional<ActualEntry> Entry; // set when accepted (and not "as planned")
    std::string Refusal;              // set when refused
    bool Ok() const { return Refusal.empty(); }
};
ActualCheck CheckActualRequest(const CalendarState& state, const ActualRequest& request,
                               std::chrono::sys_seconds now);

// Applies an accepted request to state.Actual and marks the calendar changed. The refusal text, or empty
// when it was applied; nothing changes on a refusal.
std::string RecordActual(CalendarState& state, const ActualRequest& request, std::chrono::sys_seconds now);

// The recording mode of the main window: a click on a day records what happened to its overnight or visit.
// On a planned one it records it missed, after asking who caused it (nullopt: the question was cancelled;
// `current` is the cause recorded before, None when there is none); on an unplanned one it records extra
// time. A note already recorded for it stays. `remove` (a right click) puts it back as planned. The refusal
// to show, or empty.
using WhoCausedQuestion =
    std::function<std::optional<ActualBy>(const ActualDate& date, bool overnight, ActualBy current)>;
std::string RecordingClick(CalendarState& state, std::size_t position, bool overnight, bool remove,
                           const WhoCausedQuestion& ask, std::chrono::sys_seconds now);

// The day list as it happened: missed time taken out, extra time put in (with its times, if known), changed
// times put in place of the planned ones. Records that no longer fit the plan change nothing.
DayList ActualDayList(const CalendarState& state);
// The state with its day list as it happened and its totals recounted (for counting actual time).
CalendarState ActualStateOf(const CalendarState& state);

// The signs of a day cell whose time did not go as planned, readable in black and white: "-N" a missed
// overnight, "+N" an extra one, "~N" one at other times, "V" for the day visit; the overnight's first. Each
// with its words for a screen reader ("actually: overnight missed"). None when the day went as planned
// (records that no longer fit the plan show nothing).
struct ActualSign
{
    std::string Glyph;
    std::string Words;
};
std::vector<ActualSign> ActualDaySigns(const CalendarState& state, std::size_t position);
// The day's signs in one text, as a printed cell shows them: "-N +V"; empty when as planned.
std::string ActualCellSign(const CalendarState& state, std::size_t position);
inline constexpr std::string_view kActualSignLegend =
    "Boxed signs, what really happened: - missed, + extra, ~ other times; N overnight, V day visit";
// The month window's short form of it, in three lines.
inline constexpr std::string_view kActualSignLegendShort =
    "What really happened:\n- missed  + extra  ~ other times\n"
    "N overnight  V day visit";

// Added to a report's year line when it counts the actual time instead of the plan.
inline constexpr std::string_view kActualCountedNote = " (actual time as recorded, not the plan)";

// Words for windows and pages: "Missed overnight", "withheld by Custodial", ...
std::string ActualWhatText(ActualWhat what);
std::string ActualByText(ActualBy by, std::string_view custodialName, std::string_view nonCustodialName);

} // namespace hs
