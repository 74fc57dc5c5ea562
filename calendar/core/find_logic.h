#pragma once

#include "calendar_state.h"
#include "prompter.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hs {

enum class FindIn
{
    Both,
    Overnights,
    DayVisits
};

struct FindMatch
{
    bool Overnight = false;
    bool DayVisit = false;
    bool Any() const { return Overnight || DayVisit; }
};

// Tests one day's reasons, whatever its flags. Without `matchCase` both sides are upper-cased. An empty
// text never matches.
FindMatch TestDayForText(const TDayEntry& day, std::string_view text, bool matchCase, FindIn in);

// "Found in Overnight and DayVisit:", "Found in Overnight:" or "Found in Day Visit:".
std::string FoundText(FindMatch match);

// Offsets of the circling picture from its home, by animation step.
extern const std::array<std::pair<int, int>, 20> kBrowserOffsets;

inline constexpr std::string_view kFindEndQuestion =
    "Encountered the end of the Calendar.\n\rSearch Calendar again?";

// The find dialog's walk over the calendar, one day per step, so a timer can drive it and a test can step it.
class FindWalk
{
public:
    enum class Tick
    {
        Stopped,
        Found,
        Continue,
        NotFound
    };

    std::optional<std::size_t> FindPosition; // the day last tested; none = start at the head
    int FindMonthNumber = 1;
    bool Searching = false;
    bool StopRequested = false;
    bool EndReached = false;
    int AnimationStep = 0;
    FindMatch LastMatch;

    // The dialog's opening values.
    void Reset();
    // The search text changed: the next search starts fresh at the head, without the end-of-calendar
    // question.
    void TextChanged()
    {
        FindPosition.reset();
        EndReached = false;
    }

    // "Search Now" / "Find Next": false when the user declined to search again at the end.
    bool Start(CalendarState& state, Prompter& prompter);
    // One timer tick: tests FindPosition or moves on. On Found the state shows the day's month; a search that
    // ends without a find (not found, stopped) shows again the month shown when it started.
    Tick Step(CalendarState& state, std::string_view text, bool matchCase, FindIn in);
    // A search cut off with its window: the month shown when it started is shown again.
    void Abandon(CalendarState& state);

    // "January 5, 2024" for the found day.
    std::string MonthTextual(const CalendarState& state) const;

private:
    void MoveNext(CalendarState& state);
    void RestoreShownMonth(CalendarState& state) const;

    // The shown month when the search started (the walk moves ShowingFirstYear as it goes).
    struct ShownMonth
    {
        int Index = 0;
        int Number = 1;
        bool FirstYear = true;
    } shownAtStart_;
};

inline std::string NotFoundMessage(std::string_view text)
{
    return "String \"" + std::string(text) + "\" not found.";
}

// The three-line extended question: Yes, Yes to All, No or Cancel.
using ExtendedQuestion = std::function<PromptButton(std::string_view, std::string_view, std::string_view)>;

struct ScanResult
{
    bool Ran = false; // false when there was no calendar
    int Converted = 0;
    std::vector<std::pair<std::size_t, std::size_t>> Pairs; // the pairs offered, in order
    std::string Message;
};

// Scan for Possible Extended Overnights: offers every pair of consecutive counted overnights with a time
// between them and joins the accepted ones by clearing those two times. `showMonth` shows calendar month
// 1..24 with its button highlighted.
ScanResult ScanExtendedOvernights(CalendarState& state, Prompter& prompter, const ExtendedQuestion& ask,
                                  const std::function<void(int)>& showMonth);

} // namespace hs
