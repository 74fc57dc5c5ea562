#pragma once

#include "pattern_frame.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace hs {

// The weekdays (0 = Monday) on which a run of selected weekdays starts. Runs wrap from Sunday to Monday;
// in full-week mode only the week-begin day starts one.
std::array<bool, 7> RunStarts(const std::array<bool, 7>& weekdays, bool fullWeek, int weekBegin);

// State of one Apply walk.
struct MarkWalk
{
    bool InRun = false; // the stay of the previous day goes on into this one
    bool YesToAll = false;
    bool Stopped = false;
    bool AnyNewDay = false;
    int AddedCount = 0;
};

// What one Apply writes: the dialog's choices at the moment Apply was pressed.
struct MarkSettings
{
    PatternKind kind = PatternKind::Overnight;
    PatternFamily family = PatternFamily::OddEvenAll;
    std::string reason; // with "NN-" when the no-nap box is checked, at most 100 characters
    std::string StrtTime;
    std::string EndTime;
    std::array<bool, 7> WeekDay{};
    bool fullWeek = false;
    int WeekBegin = 0;

    static MarkSettings From(const PatternDialogState& dialog);
};

// Marks one day as the dialog's kind, asking before an existing mark is overwritten, and decides whether
// the stay goes on into the next day.
void MarkPatternDay(const MarkSettings& settings, DayList& days, std::size_t position, MarkWalk& walk,
                    Prompter& prompter);

inline constexpr int kFocusWeekDay = 7;

struct PatternResult
{
    bool done = false; // false when refused before anything changed
    int count = 0;     // days added or removed
    int focus = 0;     // after a refusal: the range combo 1..6 to correct, or kFocusWeekDay
    std::string message;
};

// The "Apply List" button. Refusals show their message and leave the days as they were.
PatternResult ApplyPattern(PatternDialogState& dialog, AppContext& ctx);
// The calendar as "Apply List" would leave it, on a copy, for the Preview button: questions and refusals are
// asked as Apply asks them, the count of days added is not shown. nullopt when Apply would refuse.
std::optional<CalendarState> PatternTrial(const PatternDialogState& dialog, AppContext& ctx);
// The "Remove List" button.
PatternResult RemovePattern(PatternDialogState& dialog, AppContext& ctx);

} // namespace hs
