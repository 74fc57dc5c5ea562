/*
 * Holds the rules and operations for recorded actual time. This covers converting kinds, causes,
 * dates and times to and from text, the sorted record of entries, checking a request against the
 * plan, and deriving an actual day list and calendar signs. ActualRecord keeps at most one
 * overnight entry and one day-visit entry per date, sorted by date with the overnight first. Find,
 * Put and both removals rely on that order. A request passes through CheckActualRequest before
 * RecordActual changes the record and sets FileChanged. ActualDayList and ActualDaySigns use only
 * entries that still fit the plan, so entries that an edited plan no longer matches are skipped
 * instead of applied.
 */
#include "actual_record.h"

#include "calendar_state.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

namespace hs {

namespace {

struct WhatName
{
    ActualWhat what;
    std::string_view name;
};
// The names written in the side file for each kind. ActualWhatName and ActualWhatOf both scan this
// table, so a kind missing from it has no text and cannot be read back.
constexpr std::array<WhatName, 6> kWhatNames = {{
    {ActualWhat::MissedOvernight, "missed-overnight"},
    {ActualWhat::MissedVisit, "missed-visit"},
    {ActualWhat::ExtraOvernight, "extra-overnight"},
    {ActualWhat::ExtraVisit, "extra-visit"},
    {ActualWhat::ChangedOvernight, "changed-overnight"},
    {ActualWhat::ChangedVisit, "changed-visit"},
}};

std::string_view MarkWords(bool overnight)
{
    return overnight ? "overnight" : "day visit";
}

// Spells the date as weekday, month name, day and year. The weekday comes from std::chrono, whose
// c_encoding counts from 0 for Sunday and indexes WeekdayNames. Month is expected to be 1 to 12.
std::string DateWords(const ActualDate& d)
{
    using namespace std::chrono;
    const year_month_day ymd{year(d.Year), month(static_cast<unsigned>(d.Month)),
                             day(static_cast<unsigned>(d.Day))};
    const unsigned weekday = std::chrono::weekday(sys_days(ymd)).c_encoding();
    return std::string(WeekdayNames[weekday]) + ", " +
           std::string(MonthNames[static_cast<std::size_t>(d.Month - 1)]) + " " + std::to_string(d.Day) +
           ", " + std::to_string(d.Year);
}

// Orders entries by date, and on one date puts the overnight before the day visit. Two entries of
// the same slot compare equal, which lets lower_bound and upper_bound find a slot.
bool SlotLess(const ActualEntry& a, const ActualEntry& b)
{
    if (a.Date != b.Date)
        return a.Date < b.Date;
    return IsOvernightRecord(a.What) && !IsOvernightRecord(b.What);
}

bool SameSlot(const ActualEntry& a, const ActualDate& date, bool overnight)
{
    return a.Date == date && IsOvernightRecord(a.What) == overnight;
}

bool Planned(const TDayEntry& day, bool overnight)
{
    return overnight ? PlannedOvernight(day) : PlannedVisit(day);
}

// A flag whose reason is a remark marks the day without planning it. The refusal text uses this to
// explain why such a day counts as unplanned.
bool IsRemarkMark(const TDayEntry& day, bool overnight)
{
    return overnight ? day.Overnight && IsRemark(day.OvernightReason)
                     : day.DayVisit && IsRemark(day.DayVisitReason);
}

// The time as typed: empty (or "<None>") is no time given; anything else must be a time.
std::optional<std::string> TypedTime(std::string_view text, std::string& refusal)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed == kNoTime)
        return std::string();
    if (auto time = NormalTimeText(trimmed))
        return time;
    refusal = "\"" + trimmed + "\" is no time: times are written hh:mmAM or hh:mmPM, such as 07:00PM.";
    return std::nullopt;
}

} // namespace

std::string_view ActualWhatName(ActualWhat what)
{
    for (const WhatName& w : kWhatNames)
        if (w.what == what)
            return w.name;
    // A kind not in the table gives an empty name.
    return {};
}

std::optional<ActualWhat> ActualWhatOf(std::string_view name)
{
    for (const WhatName& w : kWhatNames)
        if (w.name == name)
            return w.what;
    return std::nullopt;
}

std::string_view ActualByName(ActualBy by)
{
    switch (by) {
    case ActualBy::Custodial:
        return "custodial";
    case ActualBy::NonCustodial:
        return "noncustodial";
    case ActualBy::Agreed:
        return "agreed";
    // None has no name, so it writes an empty cause field. That is exactly what the parser
    // requires of a record that is not missed.
    case ActualBy::None:
        break;
    }
    return {};
}

std::optional<ActualBy> ActualByOf(std::string_view name)
{
    // None is left out, so an empty field never reads as a cause.
    for (const ActualBy by : {ActualBy::Custodial, ActualBy::NonCustodial, ActualBy::Agreed})
        if (ActualByName(by) == name)
            return by;
    return std::nullopt;
}

bool IsOvernightRecord(ActualWhat what)
{
    return what == ActualWhat::MissedOvernight || what == ActualWhat::ExtraOvernight ||
           what == ActualWhat::ChangedOvernight;
}

bool IsMissed(ActualWhat what)
{
    return what == ActualWhat::MissedOvernight || what == ActualWhat::MissedVisit;
}

bool IsExtra(ActualWhat what)
{
    return what == ActualWhat::ExtraOvernight || what == ActualWhat::ExtraVisit;
}

bool IsChanged(ActualWhat what)
{
    return what == ActualWhat::ChangedOvernight || what == ActualWhat::ChangedVisit;
}

std::string IsoText(const ActualDate& d)
{
    char text[32];
    // Writes the year with four zero-padded digits and month and day with two each. The 32-byte
    // buffer fits any int values.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
    return text;
}

std::optional<ActualDate> ActualDateOf(std::string_view iso)
{
    // Accepts only the exact form YYYY-MM-DD with digits in every other place. A month of 13 or a
    // day past the month's end then fails ymd.ok().
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (iso[i] < '0' || iso[i] > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (iso[i] - '0');
        }
    using namespace std::chrono;
    const year_month_day ymd{year(parts[0]), month(static_cast<unsigned>(parts[1])),
                             day(static_cast<unsigned>(parts[2]))};
    if (!ymd.ok())
        return std::nullopt;
    return ActualDate{parts[0], parts[1], parts[2]};
}

// The key only needs the right date and slot, because SlotLess compares nothing else. Any missed
// kind of the matching slot serves. The binary search requires Entries to be kept in SlotLess
// order.
const ActualEntry* ActualRecord::Find(const ActualDate& date, bool overnight) const
{
    ActualEntry key;
    key.Date = date;
    key.What = overnight ? ActualWhat::MissedOvernight : ActualWhat::MissedVisit;
    const auto it = std::lower_bound(Entries.begin(), Entries.end(), key, SlotLess);
    return it != Entries.end() && SameSlot(*it, date, overnight) ? &*it : nullptr;
}

void ActualRecord::Put(ActualEntry entry)
{
    const bool overnight = IsOvernightRecord(entry.What);
    // Any entry in the same slot is removed first, and the new entry is inserted at upper_bound.
    // This keeps the order and at most one entry per slot.
    std::erase_if(Entries, [&](const ActualEntry& e) { return SameSlot(e, entry.Date, overnight); });
    Entries.insert(std::upper_bound(Entries.begin(), Entries.end(), entry, SlotLess), std::move(entry));
}

bool ActualRecord::RemoveDay(const ActualDate& date)
{
    // Clears both slots of the date. The result is true only if something was removed.
    return std::erase_if(Entries, [&](const ActualEntry& e) { return e.Date == date; }) > 0;
}

bool ActualRecord::Remove(const ActualDate& date, bool overnight)
{
    return std::erase_if(Entries, [&](const ActualEntry& e) { return SameSlot(e, date, overnight); }) > 0;
}

// Accepts exactly "hh:mm" followed by AM or PM in either case, with hours 00 to 12 and minutes 00
// to 59. For example, "07:30pm" gives "07:30PM".
std::optional<std::string> NormalTimeText(std::string_view t)
{
    if (t.size() != 7 || t[2] != ':')
        return std::nullopt;
    for (const std::size_t i : {0u, 1u, 3u, 4u})
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
    const int hours = (t[0] - '0') * 10 + (t[1] - '0');
    const int minutes = (t[3] - '0') * 10 + (t[4] - '0');
    const std::string half = UpperCase(t.substr(5));
    if (hours > 12 || minutes > 59 || (half != "AM" && half != "PM"))
        return std::nullopt;
    return std::string(t.substr(0, 5)) + half;
}

ActualDate DateOfPosition(const CalendarState& state, std::size_t position)
{
    const TDayEntry& e = state.DayEntryList[position];
    // MonthNumber0 counts months from 0, so adding 1 gives 1 to 12. PositionOfDate subtracts the 1
    // again before calling PositionOf.
    return {state.YearOf(position), MonthNumber0(e.Month) + 1, e.Day};
}

std::optional<std::size_t> PositionOfDate(const CalendarState& state, const ActualDate& date)
{
    return state.PositionOf(date.Year, date.Month - 1, date.Day);
}

bool PlannedOvernight(const TDayEntry& day)
{
    return day.Overnight && IsCountedReason(day.OvernightReason);
}

bool PlannedVisit(const TDayEntry& day)
{
    return day.DayVisit && IsCountedReason(day.DayVisitReason);
}

bool FitsPlan(const CalendarState& state, const ActualEntry& entry)
{
    const auto position = PositionOfDate(state, entry.Date);
    if (!position)
        return false;
    const bool planned = Planned(state.DayEntryList[*position], IsOvernightRecord(entry.What));
    // An extra entry fits only where nothing is planned; a missed or changed entry fits only where
    // something is. A date outside the calendar never fits.
    return IsExtra(entry.What) ? !planned : planned;
}

ActualCheck CheckActualRequest(const CalendarState& state, const ActualRequest& r,
                               std::chrono::sys_seconds now)
{
    ActualCheck check;
    auto refuse = [&check](std::string text) {
        check.Refusal = std::move(text);
        return check;
    };
    const auto position = PositionOfDate(state, r.Date);
    if (!position) {
        // An empty calendar and a date outside the calendar get different refusals. The second
        // names the first and last dates, taken from positions 0 and size - 1.
        if (!state.HasCalendar())
            return refuse("There is no calendar to record actual time in.");
        const ActualDate first = DateOfPosition(state, 0);
        const ActualDate last = DateOfPosition(state, state.DayEntryList.size() - 1);
        return refuse(IsoText(r.Date) + " is outside the calendar, which runs from " + IsoText(first) +
                      " to " + IsoText(last) + ".");
    }
    // A request without a kind means "as planned": it removes the day's records and may carry
    // nothing else.
    if (!r.What) {
        if (r.By != ActualBy::None || !Trim(r.Pickup).empty() || !Trim(r.Dropoff).empty() || !r.Note.empty())
            return refuse("\"As planned\" removes the day's records; it takes no cause, times or note.");
        return check;
    }
    const ActualWhat what = *r.What;
    const bool overnight = IsOvernightRecord(what);
    const std::string_view mark = MarkWords(overnight);
    const TDayEntry& day = state.DayEntryList[*position];
    const bool planned = Planned(day, overnight);
    // The remark note is appended only when a missed or changed record is refused on an unplanned
    // slot.
    const std::string remark =
        IsRemarkMark(day, overnight) ? " (a remark, a reason beginning with \"*\", is not planned time)" : "";
    if (IsExtra(what) && planned)
        return refuse(std::string(overnight ? "An " : "A ") + std::string(mark) + " is planned on " +
                      DateWords(r.Date) + ": record it as missed or changed, not as extra.");
    if (!IsExtra(what) && !planned)
        return refuse("No " + std::string(mark) + " is planned on " + DateWords(r.Date) + remark +
                      ": there is nothing to record as " + (IsMissed(what) ? "missed." : "changed."));
    if (IsMissed(what) && r.By == ActualBy::None)
        return refuse("Say who caused the missed " + std::string(mark) +
                      ": custodial (time withheld), noncustodial (time not used) or agreed.");
    if (!IsMissed(what) && r.By != ActualBy::None)
        return refuse("Only a missed overnight or day visit names who caused it.");

    std::string refusal;
    const auto pickup = TypedTime(r.Pickup, refusal);
    if (!pickup)
        return refuse(refusal);
    const auto dropoff = TypedTime(r.Dropoff, refusal);
    if (!dropoff)
        return refuse(refusal);
    if (IsMissed(what) && (!pickup->empty() || !dropoff->empty()))
        return refuse("A missed " + std::string(mark) + " has no pickup or drop-off time.");
    // A changed record needs at least one given time that differs from the plan. For example, if
    // the planned pickup is 07:00PM, a request with pickup 07:00PM and no drop-off is refused.
    if (IsChanged(what)) {
        const std::string& plannedStart = overnight ? day.OvernightStart : day.DayVisitStart;
        const std::string& plannedEnd = overnight ? day.OvernightEnd : day.DayVisitEnd;
        const bool newStart = !pickup->empty() && *pickup != plannedStart;
        const bool newEnd = !dropoff->empty() && *dropoff != plannedEnd;
        if (!newStart && !newEnd)
            return refuse("A changed " + std::string(mark) +
                          " needs a pickup or drop-off time other than the planned one.");
    }
    if (r.Note.size() > kMaxActualNote)
        return refuse("A note holds at most " + std::to_string(kMaxActualNote) +
                      " characters; this one has " + std::to_string(r.Note.size()) + ".");

    // The current time becomes the entry's time of recording.
    check.Entry = ActualEntry{r.Date, what, r.By, *pickup, *dropoff, r.Note, now};
    return check;
}

std::string RecordActual(CalendarState& state, const ActualRequest& request, std::chrono::sys_seconds now)
{
    ActualCheck check = CheckActualRequest(state, request, now);
    if (!check.Ok())
        return check.Refusal;
    // A valid check without an entry is the "as planned" case. FileChanged is set only if the date
    // actually had entries to remove.
    if (check.Entry) {
        state.Actual.Put(std::move(*check.Entry));
        state.FileChanged = true;
    } else if (state.Actual.RemoveDay(request.Date)) {
        state.FileChanged = true;
    }
    return {};
}

// Records a click on a calendar slot. On a planned slot, the click asks who caused a missed time,
// offering the current cause as the default. On an unplanned slot, it records an extra. With
// remove set, it clears the slot. The note of an existing entry is carried over.
std::string RecordingClick(CalendarState& state, std::size_t position, bool overnight, bool remove,
                           const WhoCausedQuestion& ask, std::chrono::sys_seconds now)
{
    // Positions past the end of the day list are ignored.
    if (position >= state.DayEntryList.size())
        return {};
    const ActualDate date = DateOfPosition(state, position);
    if (remove) {
        if (state.Actual.Remove(date, overnight))
            state.FileChanged = true;
        return {};
    }
    const ActualEntry* before = state.Actual.Find(date, overnight);
    ActualRequest request;
    request.Date = date;
    request.Note = before ? before->Note : std::string();
    if (Planned(state.DayEntryList[position], overnight)) {
        const ActualBy current = before && IsMissed(before->What) ? before->By : ActualBy::None;
        const std::optional<ActualBy> by = ask(date, overnight, current);
        // A cancelled question records nothing.
        if (!by)
            return {};
        request.What = overnight ? ActualWhat::MissedOvernight : ActualWhat::MissedVisit;
        request.By = *by;
    } else {
        // Clicking a slot already recorded as extra leaves it as it is, so the existing entry and
        // its recording time are not replaced.
        if (before && IsExtra(before->What))
            return {};
        request.What = overnight ? ActualWhat::ExtraOvernight : ActualWhat::ExtraVisit;
    }
    return RecordActual(state, request, now);
}

DayList ActualDayList(const CalendarState& state)
{
    DayList days = state.DayEntryList;
    for (const ActualEntry& e : state.Actual.Entries) {
        if (!FitsPlan(state, e))
            continue;
        // FitsPlan is true only when the date has a position, so this lookup always finds one.
        TDayEntry& day = days[*PositionOfDate(state, e.Date)];
        const bool overnight = IsOvernightRecord(e.What);
        bool& flag = overnight ? day.Overnight : day.DayVisit;
        std::string& reason = overnight ? day.OvernightReason : day.DayVisitReason;
        std::string& start = overnight ? day.OvernightStart : day.DayVisitStart;
        std::string& end = overnight ? day.OvernightEnd : day.DayVisitEnd;
        if (IsMissed(e.What)) {
            flag = false;
            continue;
        }
        if (IsExtra(e.What)) {
            flag = true;
            // An extra entry gets a blank reason and no times, after which any recorded times
            // replace those. A changed entry keeps the planned reason and replaces only the times
            // it gives.
            reason = " ";
            start = std::string(kNoTime);
            end = std::string(kNoTime);
        }
        if (!e.Pickup.empty())
            start = e.Pickup;
        if (!e.Dropoff.empty())
            end = e.Dropoff;
    }
    return days;
}

CalendarState ActualStateOf(const CalendarState& state)
{
    CalendarState actual = state;
    actual.DayEntryList = ActualDayList(state);
    // Recounted so that the copy's totals describe the actual days instead of the planned ones.
    actual.RecountTotals();
    return actual;
}

std::vector<ActualSign> ActualDaySigns(const CalendarState& state, std::size_t position)
{
    const ActualDate date = DateOfPosition(state, position);
    std::vector<ActualSign> signs;
    for (const bool overnight : {true, false}) {
        const ActualEntry* e = state.Actual.Find(date, overnight);
        if (!e || !FitsPlan(state, *e))
            continue;
        const std::string_view time = overnight ? "overnight" : "day visit";
        ActualSign sign;
        // The glyph is "-", "+" or "~" followed by N or V. For example, a missed overnight shows
        // "-N" and an extra day visit shows "+V", with the overnight listed first.
        sign.Glyph = IsMissed(e->What) ? "-" : IsExtra(e->What) ? "+" : "~";
        sign.Glyph += overnight ? 'N' : 'V';
        sign.Words = IsMissed(e->What)  ? "actually: " + std::string(time) + " missed"
                     : IsExtra(e->What) ? "actually: extra " + std::string(time)
                                        : "actually: " + std::string(time) + " at other times";
        signs.push_back(std::move(sign));
    }
    return signs;
}

std::string ActualCellSign(const CalendarState& state, std::size_t position)
{
    std::string text;
    for (const ActualSign& sign : ActualDaySigns(state, position))
        text += (text.empty() ? "" : " ") + sign.Glyph;
    return text;
}

std::string ActualWhatText(ActualWhat what)
{
    switch (what) {
    case ActualWhat::MissedOvernight:
        return "Missed overnight";
    case ActualWhat::MissedVisit:
        return "Missed day visit";
    case ActualWhat::ExtraOvernight:
        return "Extra overnight";
    case ActualWhat::ExtraVisit:
        return "Extra day visit";
    case ActualWhat::ChangedOvernight:
        return "Changed overnight";
    case ActualWhat::ChangedVisit:
        return "Changed day visit";
    }
    // A value outside the enum gives an empty text.
    return {};
}

std::string ActualByText(ActualBy by, std::string_view custodialName, std::string_view nonCustodialName)
{
    switch (by) {
    case ActualBy::Custodial:
        return "withheld by " + std::string(custodialName);
    case ActualBy::NonCustodial:
        return "not used by " + std::string(nonCustodialName);
    case ActualBy::Agreed:
        return "by agreement";
    case ActualBy::None:
        break;
    }
    // None names no cause and gives an empty text.
    return {};
}

} // namespace hs
