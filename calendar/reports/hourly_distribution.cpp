/*
 * Measures the calendar's marked overnight stays and day visits in quarter-hour slots. It fills
 * weekday tables, the bar lists of each year's two graphs, pass totals, the state's QTOT counters,
 * and a list of messages about missing, contradictory or overlapping times. RunScreen starts that
 * list with the legend and adds the overlap and day-visit checks. It then runs four passes in a
 * fixed order: first-year overnights, first-year day visits, second-year overnights, second-year
 * day visits. Each overnight pass clears both weekday tables, so the same year's day-visit pass
 * must follow it. Stays that span several days are tracked in runOpen_, which RunPass clears only
 * before the first-year overnights, so a stay open at the first year's end carries into the
 * second.
 */
#include "hourly_distribution.h"

#include "core/day_dialog_checks.h"

#include <algorithm>

namespace hs {

namespace {

// An overnight counts only when its flag is set and its reason is a counted one; CountedDayVisit
// below applies the same rule to day visits.
bool CountedOvernight(const TDayEntry& e)
{
    return e.Overnight && IsCountedReason(e.OvernightReason);
}

bool CountedDayVisit(const TDayEntry& e)
{
    return e.DayVisit && IsCountedReason(e.DayVisitReason);
}

// Walks the calendar months of a run of days: the year of each day from MonthYear.
class MonthWalker
{
public:
    MonthWalker(const CalendarState& state, int firstMonth) : state_(state), month_(firstMonth) {}

    // The year of `e`, advancing to the next calendar month where the month name changes.
    int YearOf(const TDayEntry& e)
    {
        // The first day never advances. Each later change of month name moves one index up, capped
        // at 24, so indexes 1..12 are the first year's months and 13..24 the second's. Callers
        // must feed every day in order, counted or not, or the index falls behind.
        if (previous_ != nullptr && e.Month != previous_->Month && month_ < 24)
            ++month_;
        previous_ = &e;
        return state_.MonthYear[static_cast<std::size_t>(month_)];
    }

private:
    const CalendarState& state_;
    int month_;
    const TDayEntry* previous_ = nullptr;
};

std::string DayDate(const TDayEntry& e, int year)
{
    return e.Month + " " + std::to_string(e.Day) + ", " + std::to_string(year);
}

} // namespace

int ParseClockTime(std::string_view timeText)
{
    return TimeTextToMinutes(timeText);
}

bool TimePresent(std::string_view timeText)
{
    return !IsNoTime(timeText);
}

int SlotsOf(int minutes)
{
    // Example: 100 minutes are 6 slots with 10 left over, so 7 slots; 97 minutes leave 7 over and
    // stay at 6.
    return minutes / 15 + (minutes % 15 > 7 ? 1 : 0);
}

int DayVisitSlots(int lengthMinutes)
{
    // Example: 97 minutes give 7 slots here, one more than SlotsOf gives; -20 gives -1, since the
    // remainder -5 never rounds.
    return lengthMinutes / 15 + (lengthMinutes % 15 >= 7 ? 1 : 0);
}

AssumedDuration DurationOfSetting(std::string_view hhmm)
{
    // Minutes comes back as the setting's total. Slots count 4 per whole hour and round the rest
    // as SlotsOf does, so "24:00" gives 1440 and 96, and "10:38" gives 638 and 43 (40 + 2 + 1 for
    // the 8 left over).
    const int hours = DurationToMinutes(hhmm) / 60;
    const int minutes = DurationToMinutes(hhmm) % 60;
    return {hours * 60 + minutes, hours * 4 + minutes / 15 + (minutes % 15 > 7 ? 1 : 0)};
}

std::string AssumedText(std::string_view hhmm)
{
    // Works on the text as typed, not on minutes: two characters of hours and the two after the
    // separator, so "24:00" keeps its "00" and a short text gives empty minutes.
    const std::string_view hours = hhmm.substr(0, std::min<std::size_t>(2, hhmm.size()));
    const std::string_view minutes = hhmm.size() > 3 ? hhmm.substr(3, 2) : std::string_view();
    std::string text = " " + std::string(hours) + " Hrs. " + std::string(minutes) + " Mins. ";
    return CutTo(text, 30);
}

HourlyDistribution::HourlyDistribution(CalendarState& state) : state_(state)
{
    // The assumed texts are copies; after the preferences change, RebuildAssumedTexts must run
    // again or messages and notes keep the old times.
    RebuildAssumedTexts();
}

void HourlyDistribution::RebuildAssumedTexts()
{
    AssumedOvernightText = AssumedText(state_.Prefs.OVERNITEHOURS);
    AssumedDayVisitText = AssumedText(state_.Prefs.DAYVISITHOURS);
}

void HourlyDistribution::AppendLegend()
{
    // Exactly kLegendLines lines. FoundProblems and ProblemCount treat anything beyond them as a
    // message, so the two must change together.
    for (const char* line : {"Legend", "ON = Overnight Stay", "ONE = Extended Overnight Stay",
                             "ONE_First = The first day of an extended Overnight Stay",
                             "ONE_Last = The last day of an extended Overnight Stay", "DV = Day Visit", "  "})
        ErrorList.emplace_back(line);
}

void HourlyDistribution::RunScreen()
{
    ErrorList.clear();
    AppendLegend();
    CheckOverlaps();
    CheckDayVisits();
    // The blank line is added only when a check wrote something; it separates those messages from
    // the ones the passes add.
    if (ErrorList.size() > kLegendLines)
        ErrorList.emplace_back(" ");
    // Cleared before the passes so the flags, and the first-year copies RunPass takes of them,
    // describe this run only.
    OvernightAssumed = false;
    DayVisitAssumed = false;
    for (Pass p : {Pass::FirstYearOvernights, Pass::FirstYearDayVisits, Pass::SecondYearOvernights,
                   Pass::SecondYearDayVisits})
        RunPass(p);
}

std::size_t HourlyDistribution::ProblemCount() const
{
    // Lines that are a single blank are skipped wherever they fall after the legend; the legend's
    // own two-blank line lies inside the skipped prefix.
    if (ErrorList.size() <= kLegendLines)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(ErrorList.begin() + static_cast<std::ptrdiff_t>(kLegendLines), ErrorList.end(),
                      [](const std::string& line) { return line != " "; }));
}

void HourlyDistribution::RunPage(int page)
{
    // Page 1 must run before page 2. The second-year overnight pass saves whatever tables and
    // flags are current as the first year's, and the open-stay state runs on from the first year.
    // Page 2 keeps the flags, so afterwards they cover both years.
    if (page == 1) {
        OvernightAssumed = false;
        DayVisitAssumed = false;
        RunPass(Pass::FirstYearOvernights);
        RunPass(Pass::FirstYearDayVisits);
    } else {
        RunPass(Pass::SecondYearOvernights);
        RunPass(Pass::SecondYearDayVisits);
    }
}

void HourlyDistribution::RunPass(Pass pass)
{
    Bars[static_cast<std::size_t>(pass)].clear();
    switch (pass) {
    case Pass::FirstYearOvernights:
        // Only this pass starts with no stay open; the second-year overnight pass keeps the state,
        // so a stay still open at the year's end goes on into the second year.
        runOpen_ = false;
        OvernightPass(true);
        break;
    case Pass::FirstYearDayVisits:
        DayVisitPass(true);
        break;
    case Pass::SecondYearOvernights:
        // Copies what the first-year passes left before OvernightPass clears the tables, so the
        // first year's results survive for its page.
        SavedFirstYearOvernights = OvernightTable;
        SavedFirstYearDayVisits = DayVisitTable;
        FirstYearOvernightAssumed = OvernightAssumed;
        FirstYearDayVisitAssumed = DayVisitAssumed;
        OvernightPass(false);
        break;
    case Pass::SecondYearDayVisits:
        DayVisitPass(false);
        break;
    }
    FinishPass(pass);
}

void HourlyDistribution::FinishPass(Pass pass)
{
    const bool overnight = pass == Pass::FirstYearOvernights || pass == Pass::SecondYearOvernights;
    const WeekdayTotals& table = overnight ? OvernightTable : DayVisitTable;
    PassTotal total;
    // Overnight minutes include those a stay carried into the next weekday's row, so the total
    // holds each stay's whole time.
    for (const WeekdayRow& row : table) {
        total.Count += row.Count;
        total.Minutes += row.Minutes;
    }
    PassTotals[static_cast<std::size_t>(pass)] = total;
    const bool firstYear = pass == Pass::FirstYearOvernights || pass == Pass::FirstYearDayVisits;
    long long& count = overnight ? state_.QTOTOVRNITES : state_.QTOTDAYVISITS;
    long long& minutes = overnight ? state_.QTOTOVRNITEMINS : state_.QTOTDAYVISITMINS;
    // The first-year passes reset the state's totals and the second-year passes add to them, so
    // after all four they hold both years; each further run of a second-year pass adds again.
    if (firstYear) {
        count = 0;
        minutes = 0;
    }
    count += total.Count;
    minutes += total.Minutes;
}

namespace {

// The assumed overnight length split over the two days of a stay whose times are missing.
struct AssumedStay
{
    int HalfUpMinutes = 0;
    int HalfDownMinutes = 0;
    int HalfUpSlots = 0;
    int HalfDownSlots = 0;
    std::string HoursMinutes; // "24 Hrs. 0 Mins. "
    std::string Text;         // the assumed overnight text of the messages
};

AssumedStay AssumedStayOf(const AssumedDuration& a, const std::string& text)
{
    // The upper half takes the odd minute or slot: 638 minutes and 43 slots split into 319 and 319
    // minutes and 22 and 21 slots.
    return {a.Minutes - a.Minutes / 2,
            a.Minutes / 2,
            a.Slots - a.Slots / 2,
            a.Slots / 2,
            std::to_string(a.Minutes / 60) + " Hrs. " + std::to_string(a.Minutes % 60) + " Mins. ",
            text};
}

// A counted overnight, its times and whether the next day continues the stay.
struct OvernightDay
{
    const TDayEntry& Entry;
    int Year = 0;
    bool HasPickup = false;
    bool HasDropoff = false;
    int Pickup = 0;
    int Dropoff = 0;
    bool NextExists = false;
    bool Continues = false;

    // Built only for a message: most days have none.
    std::string WeekdayDate() const
    {
        return Entry.Weekday + " " + Entry.Month + " " + std::to_string(Entry.Day) + " " + std::to_string(Year);
    }
    std::string WeekdayCommaDate() const
    {
        return Entry.Weekday + ", " + Entry.Month + " " + std::to_string(Entry.Day) + " " + std::to_string(Year);
    }
};

OvernightDay OvernightDayAt(const DayList& days, std::size_t i, int year)
{
    const TDayEntry& e = days[i];
    // The next day is looked up in the whole list, not the pass's range, so the first year's last
    // night can continue into the second year's first day.
    const bool nextExists = i + 1 < days.size();
    return {e,
            year,
            TimePresent(e.OvernightStart),
            TimePresent(e.OvernightEnd),
            ParseClockTime(e.OvernightStart),
            ParseClockTime(e.OvernightEnd),
            nextExists,
            nextExists && CountedOvernight(days[i + 1])};
}

// What a counted overnight adds to the pass: minutes to its weekday and the next, its bar and the next
// column's, and, when its times were missing or contradictory, the message that says so.
struct OvernightStep
{
    // Minutes for the day's own weekday row and for the following weekday's row.
    int DayMinutes = 0;
    int NextMinutes = 0;
    BarShape Shape = BarShape::Top;
    // Slots of the day's own bar; NextSlots are drawn in the next column only when HasNextBar is
    // set.
    int Slots = 0;
    bool HasNextBar = false;
    int NextSlots = 0;
    bool Flagged = false;
    std::string Message;
    bool RunOpen = false; // the stay goes on into the next day
};

// The first day of a stay.
OvernightStep StartOfStay(const OvernightDay& day, const AssumedStay& assumed)
{
    const bool p = day.HasPickup;
    const bool d = day.HasDropoff;
    OvernightStep s;
    s.Shape = BarShape::Top;
    // Both times: the night runs from pickup to midnight, then to the drop-off the next day.
    // Pickup 18:00 (1080) gives 360 minutes and 24 slots; drop-off 9:00 (540) gives 540 minutes
    // and 36 slots. The stay ends here even when the next day is also counted, so that day starts
    // a new one.
    if (p && d) {
        s.DayMinutes = 1440 - day.Pickup;
        s.NextMinutes = day.Dropoff;
        s.Slots = SlotsOf(1440 - day.Pickup);
        s.HasNextBar = true;
        s.NextSlots = SlotsOf(day.Dropoff);
        return s;
    }
    // A pickup with no drop-off and a counted next day opens an extended stay; its end is measured
    // on the run's last day.
    if (p && day.Continues) {
        s.DayMinutes = 1440 - day.Pickup;
        s.Slots = SlotsOf(1440 - day.Pickup);
        s.RunOpen = true;
        return s;
    }
    // Without both times the stay is measured with the assumed time, half on each day.
    s.DayMinutes = assumed.HalfUpMinutes;
    s.Slots = assumed.HalfUpSlots;
    s.HasNextBar = true;
    s.NextSlots = assumed.HalfDownSlots;
    s.Flagged = true;
    // p != d means exactly one of the two times is present; with neither, the other wording is
    // used.
    if (!day.Continues) {
        s.NextMinutes = assumed.HalfDownMinutes;
        s.Message = p != d ? "ON Error - " + day.WeekdayDate() + ", no pickup or dropoff time.  Using assumed time of" +
                                 assumed.Text
                           : "ON Error - " + day.WeekdayDate() +
                                 ", no pickup and dropoff times.  Using assumed time of " + assumed.Text;
        return s;
    }
    // No pickup on the first day of an extended stay; a drop-off there means nothing, since the child stays
    // on: the stay is measured with the assumed time like one without times.
    s.Message = "ONE_First Warning - " + day.WeekdayDate() + ", has no pickup or dropoff time.  Using " +
                assumed.HoursMinutes + "(Assumed Over Nite Stay Time)";
    s.RunOpen = true;
    return s;
}

// A day inside an extended stay: the child is with the parent from midnight on.
OvernightStep DayInsideStay(const OvernightDay& day, const AssumedStay& assumed)
{
    const bool p = day.HasPickup;
    const bool d = day.HasDropoff;
    OvernightStep s;
    // Each day inside the stay counts 1440 minutes and fills all 96 slots, drawn up from the
    // bottom of its column.
    s.DayMinutes = 1440;
    s.Shape = BarShape::Bottom;
    s.Slots = kSlotsPerDay;
    // The run stays open while the next day is counted and this day has no drop-off; otherwise the
    // stay ends on the next day.
    if (day.Continues && !d) {
        // A stray pickup time on a middle day changes nothing: the child is there all day.
        s.RunOpen = true;
        return s;
    }
    s.HasNextBar = true;
    if (d) {
        // The stay ends with its drop-off on the next day, where there is one.
        s.NextMinutes = day.NextExists ? day.Dropoff : 0;
        s.NextSlots = SlotsOf(day.Dropoff);
        // Only a stray pickup flags the step; the message adds the assumed time just when the next
        // day does not continue.
        s.Flagged = p;
        if (p) {
            s.Message = "ONE_Last Error - " + day.WeekdayCommaDate() + ", should NOT have a pickup time.";
            if (!day.Continues)
                s.Message += "  Using assumed time of " + assumed.Text;
        }
        return s;
    }
    // No drop-off and no counted next day: the next column gets the upper half of the assumed
    // length, e.g. 720 minutes and 48 slots for "24:00".
    s.NextMinutes = assumed.HalfUpMinutes;
    s.NextSlots = assumed.HalfUpSlots;
    s.Flagged = true;
    s.Message = "ONE_Last Warning - " + day.WeekdayCommaDate() + ", should have a dropoff time.";
    return s;
}

// Books a step into the pass's weekday table, bars and messages.
void AddOvernightStep(HourlyDistribution& h, const OvernightStep& step, const std::string& weekday, int column,
                      std::vector<DayBar>& bars)
{
    const int w = WeekdayIndexFromSunday(weekday);
    // An unknown weekday name adds nothing to the table, but the bars and any message are still
    // recorded. The following weekday wraps, so a stay starting on Saturday (6) adds its next-day
    // minutes to Sunday (0).
    if (w >= 0) {
        WeekdayRow& row = h.OvernightTable[static_cast<std::size_t>(w)];
        ++row.Count;
        row.Minutes += step.DayMinutes;
        h.OvernightTable[static_cast<std::size_t>((w + 1) % 7)].Minutes += step.NextMinutes;
    }
    // The next-column bar is marked NextColumn; for the pass's last day it sits at the column
    // equal to the year's length.
    bars.push_back({column, step.Shape, 0, step.Slots, step.Flagged, false});
    if (step.HasNextBar)
        bars.push_back({column + 1, BarShape::Bottom, 0, step.NextSlots, step.Flagged, true});
    // Every flagged step carries a message and sets OvernightAssumed, which later selects the
    // assumption note.
    if (step.Flagged) {
        h.ErrorList.push_back(step.Message);
        h.OvernightAssumed = true;
    }
}

} // namespace

void HourlyDistribution::OvernightPass(bool firstYear)
{
    // Clears the day-visit table too, which DayVisitPass never does, so the same year's day-visit
    // pass has to come after this one.
    OvernightTable = {};
    DayVisitTable = {};
    const DayList& days = state_.DayEntryList;
    const std::size_t begin = firstYear ? 0 : state_.SecondYearStart;
    const std::size_t end = firstYear ? state_.SecondYearStart : days.size();
    // The bar list's index matches the Pass values: 0 for first-year overnights, 2 for
    // second-year.
    std::vector<DayBar>& bars = Bars[firstYear ? 0 : 2];
    const AssumedStay assumed = AssumedStayOf(DurationOfSetting(state_.Prefs.OVERNITEHOURS), AssumedOvernightText);
    MonthWalker months(state_, firstYear ? 1 : 13);

    for (std::size_t i = begin; i < end; ++i) {
        const TDayEntry& e = days[i];
        // The year is taken before the counted test so the month walker sees every day.
        const int year = months.YearOf(e);
        if (!CountedOvernight(e)) {
            // Any uncounted day ends an extended stay.
            runOpen_ = false;
            continue;
        }
        const OvernightDay day = OvernightDayAt(days, i, year);
        // With a run open, this day lies inside a stay; otherwise it starts one, and the step's
        // RunOpen decides for the next day.
        const OvernightStep step = runOpen_ ? DayInsideStay(day, assumed) : StartOfStay(day, assumed);
        AddOvernightStep(*this, step, e.Weekday, static_cast<int>(i - begin), bars);
        runOpen_ = step.RunOpen;
    }
}


void HourlyDistribution::DayVisitPass(bool firstYear)
{
    const DayList& days = state_.DayEntryList;
    const std::size_t begin = firstYear ? 0 : state_.SecondYearStart;
    const std::size_t end = firstYear ? state_.SecondYearStart : days.size();
    std::vector<DayBar>& bars = Bars[firstYear ? 1 : 3];
    const AssumedDuration a = DurationOfSetting(state_.Prefs.DAYVISITHOURS);
    MonthWalker months(state_, firstYear ? 1 : 13);

    for (std::size_t i = begin; i < end; ++i) {
        const TDayEntry& e = days[i];
        const int year = months.YearOf(e);
        if (!CountedDayVisit(e))
            continue;
        const int column = static_cast<int>(i - begin);
        const int w = WeekdayIndexFromSunday(e.Weekday);
        // An unknown weekday name leaves the table alone but still produces the bar and any
        // message.
        WeekdayRow* row = w >= 0 ? &DayVisitTable[static_cast<std::size_t>(w)] : nullptr;
        if (row != nullptr)
            ++row->Count;
        // Both times present: the bar floats from the pickup's slot for the visit's length. For
        // example, 9:00 to 11:37 starts at slot 36 and lasts 157 minutes, which is 11 slots. An
        // end before the start makes the length negative.
        if (TimePresent(e.DayVisitStart) && TimePresent(e.DayVisitEnd)) {
            const int s = ParseClockTime(e.DayVisitStart);
            const int length = ParseClockTime(e.DayVisitEnd) - s;
            if (row != nullptr)
                row->Minutes += length;
            bars.push_back({column, BarShape::Float, SlotsOf(s), DayVisitSlots(length), false, false});
        } else {
            // A missing time books the assumed length and draws a flagged bar from slot 0.
            if (row != nullptr)
                row->Minutes += a.Minutes;
            bars.push_back({column, BarShape::Float, 0, a.Slots, true, false});
            ErrorList.push_back("DV Error - " + e.Weekday + " " + e.Month + " " + std::to_string(e.Day) +
                                " " + std::to_string(year) + ", missing the pickup or dropoff time." +
                                "  Using assumed time of " + AssumedDayVisitText);
            DayVisitAssumed = true;
        }
    }
}

void HourlyDistribution::CheckOverlaps()
{
    const DayList& days = state_.DayEntryList;
    // Walks the whole list from month index 1, so its years come from both halves of MonthYear.
    MonthWalker months(state_, 1);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const TDayEntry& e = days[i];
        const int year = months.YearOf(e);
        // Only two consecutive counted nights can overlap; the year is taken before this test to
        // keep the walker in step.
        if (i + 1 >= days.size() || !CountedOvernight(e) || !CountedOvernight(days[i + 1]))
            continue;
        const TDayEntry& n = days[i + 1];
        // Built only for a message: most pairs of nights have none.
        auto dates = [&] {
            // The second date moves to the next year only when the month changes to January.
            const bool nextYear = n.Month != e.Month && SameText(n.Month, "January");
            return DayDate(e, year) + " and " + DayDate(n, nextYear ? year + 1 : year) + ".";
        };
        // The first night's drop-off falls on the second day, so it is compared with that day's
        // pickup. With only one of them present the result is a warning. A pickup at 9:00 (540)
        // before a drop-off at 10:00 (600) is an error, while equal times are not.
        const bool endTime = TimePresent(e.OvernightEnd);
        const bool startTime = TimePresent(n.OvernightStart);
        if (endTime != startTime)
            ErrorList.push_back("ON_Warning  Possible overlapping times found for " + dates());
        else if (endTime && ParseClockTime(n.OvernightStart) < ParseClockTime(e.OvernightEnd))
            ErrorList.push_back("ON_Error Overlapping times found for " + dates());
    }
}

void HourlyDistribution::CheckDayVisits()
{
    const DayList& days = state_.DayEntryList;
    // Nap time comes from the preferences in minutes and goes to CheckDayVisitTimes together with
    // whether the visit's reason has no nap.
    const int napMinutes = DurationToMinutes(state_.Prefs.NAPTIME);
    MonthWalker months(state_, 1);
    for (const TDayEntry& e : days) {
        const int year = months.YearOf(e);
        if (!CountedDayVisit(e))
            continue;
        const int result =
            CheckDayVisitTimes(e.DayVisitStart, e.DayVisitEnd, HasNoNap(e.DayVisitReason), napMinutes);
        const char* what = nullptr;
        // Results 1 to 3 map to messages; any other result adds nothing.
        switch (result) {
        case 1:
            what = " Pickup time comes after Dropoff time.";
            break;
        case 2:
            what = " Total Day visit time is less that day visit nap time (see \"Settings\" form).";
            break;
        case 3:
            what = " Pickup (Dropoff) Time has no corresponding Dropoff (Pickup) Time.";
            break;
        default:
            break;
        }
        if (what != nullptr)
            ErrorList.push_back("DV Error " + DayDate(e, year) + what);
    }
}

} // namespace hs
