/*
 * Holds the calendar search behind the find dialog and the scan for possible extended overnights.
 * FindWalk keeps the position, the month number and the flags between calls. Start picks the first
 * day and snapshots the shown month. Each Step tests one day and either stops, reports a find or
 * moves on through MoveNext. MoveNext advances FindMonthNumber when the month name changes and
 * clears ShowingFirstYear at SecondYearStart, which is why a search without a find restores the
 * snapshot. ScanExtendedOvernights walks adjacent day pairs on its own, asking about each
 * candidate pair.
 */
#include "find_logic.h"

namespace hs {

// Twenty offsets tracing a circle of radius about 5 pixels around the picture's home.
const std::array<std::pair<int, int>, 20> kBrowserOffsets = {{
    {-5, 0}, {-4, 3}, {-3, 4}, {-2, 4}, {-1, 5}, {0, 5},  {1, 5},   {2, 4},   {3, 4},   {4, 3},
    {5, 0},  {4, -3}, {3, -4}, {2, -4}, {1, -5}, {0, -5}, {-1, -5}, {-2, -4}, {-3, -4}, {-4, -3},
}};

namespace {

bool Contains(std::string_view reason, std::string_view text, bool matchCase)
{
    // Without this check, find("") would return 0 and every day would match.
    if (text.empty())
        return false;
    if (matchCase)
        return reason.find(text) != std::string_view::npos;
    // Case is ignored by upper-casing both sides before the search.
    return UpperCase(reason).find(UpperCase(text)) != std::string::npos;
}

} // namespace

FindMatch TestDayForText(const TDayEntry& day, std::string_view text, bool matchCase, FindIn in)
{
    FindMatch m;
    if (in != FindIn::DayVisits)
        m.Overnight = Contains(day.OvernightReason, text, matchCase);
    if (in != FindIn::Overnights)
        m.DayVisit = Contains(day.DayVisitReason, text, matchCase);
    return m;
}

std::string FoundText(FindMatch match)
{
    if (match.Overnight && match.DayVisit)
        return "Found in Overnight and DayVisit:";
    return match.Overnight ? "Found in Overnight:" : "Found in Day Visit:";
}

void FindWalk::Reset()
{
    FindPosition.reset();
    FindMonthNumber = 1;
    Searching = false;
    StopRequested = false;
    EndReached = false;
    AnimationStep = 0;
    LastMatch = {};
}

// Callers guarantee FindPosition is set and that the next index exists. The month number advances
// whenever the next day's Month differs from MonthName at the current number, wrapping from 24
// back to 1.
void FindWalk::MoveNext(CalendarState& state)
{
    const std::size_t next = *FindPosition + 1;
    FindPosition = next;
    if (state.DayEntryList[next].Month != state.MonthName[static_cast<std::size_t>(FindMonthNumber)])
        FindMonthNumber = FindMonthNumber >= 24 ? 1 : FindMonthNumber + 1;
    if (next == state.SecondYearStart)
        state.ShowingFirstYear = false;
}

bool FindWalk::Start(CalendarState& state, Prompter& prompter)
{
    // After the end was reached, a declined question clears EndReached. The next click then
    // restarts at the head without asking, because the position still points at the last day.
    if (EndReached && prompter.Ask(PromptKind::Confirmation, kFindEndQuestion, BtnYes | BtnNo) != BtnYes) {
        EndReached = false;
        return false;
    }
    // Taken before MoveNext can change ShowingFirstYear.
    shownAtStart_ = {state.ShownMonthIndex, state.ShownMonthNumber, state.ShowingFirstYear};
    // After a find, the search resumes at the following day. With no position, or at the last day,
    // it starts over from the head in the first year.
    if (FindPosition && *FindPosition + 1 < state.DayEntryList.size()) {
        MoveNext(state);
    } else {
        FindPosition = 0;
        FindMonthNumber = 1;
        state.ShowingFirstYear = true;
    }
    AnimationStep = 0;
    LastMatch = {};
    Searching = true;
    StopRequested = false;
    EndReached = false;
    return true;
}

FindWalk::Tick FindWalk::Step(CalendarState& state, std::string_view text, bool matchCase, FindIn in)
{
    // A stop request, a cleared position or a position past the list ends the walk. The snapshot
    // is restored only if a search was actually running.
    if (StopRequested || !FindPosition || *FindPosition >= state.DayEntryList.size()) {
        if (Searching)
            RestoreShownMonth(state);
        Searching = false;
        StopRequested = false;
        return Tick::Stopped;
    }
    const std::size_t at = *FindPosition;
    const FindMatch m = TestDayForText(state.DayEntryList[at], text, matchCase, in);
    if (m.Any()) {
        LastMatch = m;
        const int month = MonthNumber0(state.DayEntryList[at].Month);
        // An unrecognised month name leaves the shown month index unchanged.
        state.ShownMonthIndex = month >= 0 ? month : state.ShownMonthIndex;
        // Keeps Next and Prev Month stepping from the month now shown.
        state.ShownMonthNumber = FindMonthNumber;
        Searching = false;
        // A find on the last day sets EndReached so that the next Start asks whether to search
        // again.
        if (at + 1 == state.DayEntryList.size())
            EndReached = true;
        return Tick::Found;
    }
    if (at + 1 < state.DayEntryList.size()) {
        MoveNext(state);
        AnimationStep = (AnimationStep + 1) % 20;
        return Tick::Continue;
    }
    Searching = false;
    EndReached = true;
    RestoreShownMonth(state);
    return Tick::NotFound;
}

void FindWalk::Abandon(CalendarState& state)
{
    if (!Searching)
        return;
    Searching = false;
    StopRequested = false;
    RestoreShownMonth(state);
}

void FindWalk::RestoreShownMonth(CalendarState& state) const
{
    state.ShownMonthIndex = shownAtStart_.Index;
    state.ShownMonthNumber = shownAtStart_.Number;
    state.ShowingFirstYear = shownAtStart_.FirstYear;
}

// Takes the year from MonthYear by FindMonthNumber rather than by the month name, which occurs in
// both years.
std::string FindWalk::MonthTextual(const CalendarState& state) const
{
    if (!FindPosition || *FindPosition >= state.DayEntryList.size())
        return {};
    const TDayEntry& d = state.DayEntryList[*FindPosition];
    return d.Month + " " + std::to_string(d.Day) + ", " +
           std::to_string(state.MonthYear[static_cast<std::size_t>(FindMonthNumber)]);
}

// The month number starts at 1 and rises each time adjacent days differ in Month; it is passed to
// showMonth. A pair qualifies when both days carry a counted overnight and the first day's end or
// the second day's start contains an 'M'. Cancel ends the loop but keeps earlier conversions. Yes
// to All converts the remaining pairs without asking. The message is shown even when nothing was
// converted.
ScanResult ScanExtendedOvernights(CalendarState& state, Prompter& prompter, const ExtendedQuestion& ask,
                                  const std::function<void(int)>& showMonth)
{
    ScanResult result;
    if (!state.HasCalendar()) {
        prompter.Show(
            PromptKind::Error,
            "Error.  You must create a calendar beforeyou can scan it for possible extended overnights.");
        return result;
    }
    result.Ran = true;
    bool yesToAll = false;
    int month = 1;
    DayList& days = state.DayEntryList;
    // The i + 1 < size test also covers an empty list without wrapping.
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
        if (i > 0 && days[i].Month != days[i - 1].Month)
            ++month;
        TDayEntry& d = days[i];
        TDayEntry& n = days[i + 1];
        const bool timed =
            d.OvernightEnd.find('M') != std::string::npos || n.OvernightStart.find('M') != std::string::npos;
        if (!(d.Overnight && n.Overnight && !IsRemark(d.OvernightReason) && !IsRemark(n.OvernightReason) &&
              timed))
            continue;
        result.Pairs.emplace_back(i, i + 1);
        showMonth(month);
        PromptButton answer = BtnYesToAll;
        if (!yesToAll) {
            answer = ask("Possible Extended Overnight found at:",
                         d.Month + " " + std::to_string(d.Day) + ", Reason:  " + d.OvernightReason,
                         n.Month + " " + std::to_string(n.Day) + ", Reason:  " + n.OvernightReason);
        }
        if (answer == BtnCancel)
            break;
        if (answer == BtnYesToAll)
            yesToAll = true;
        if (answer == BtnYes || answer == BtnYesToAll) {
            d.OvernightEnd = std::string(kNoTime);
            n.OvernightStart = std::string(kNoTime);
            // Shows the month again so the cleared times appear.
            showMonth(month);
            ++result.Converted;
        }
    }
    result.Message = std::to_string(result.Converted) +
                     " Possible Extended Overnights were\n\rConverted to Definite Extended Overnights.";
    prompter.Show(PromptKind::Information, result.Message);
    // The file and the hourly report are marked only when a pair was converted.
    if (result.Converted > 0) {
        state.HourlyReportStale = true;
        state.FileChanged = true;
    }
    return result;
}

} // namespace hs
