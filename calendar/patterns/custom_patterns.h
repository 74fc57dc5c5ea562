#pragma once

#include "pattern_frame.h"

#include <optional>
#include <string>
#include <vector>

namespace hs {

// What the dialog that applies custom repeat patterns keeps between showings.
struct CustomPatternsState : PatternDialogFlags
{
    PatternRange range;
    int CalendarLastDay = 0;
    std::vector<std::string> PatternList; // lines of the patterns file, as stored
    bool PatternChosen = false;
    std::string ChosenName;
    std::string ChosenLetters;
    std::string ONStrtTime, ONEndTime, DVStrtTime, DVEndTime;
    std::string Alias; // the reason, and the key for Remove
    bool ApplyEnabled = true;
};

// The opening work except the pattern list: the whole calendar as range and the main window's default times.
void PrepareCustomPatterns(CustomPatternsState& dialog, const CalendarState& state);
// Puts the lines of the patterns file into the list and forgets any earlier choice.
void LoadCustomPatternList(CustomPatternsState& dialog, std::vector<std::string> lines);
// The opening of a showing: the user's patterns from the client folder (none when it has no patterns file;
// the common schedules are there all the same). False (after the error naming the file) when the file is
// there but cannot be read.
bool OpenCustomPatterns(CustomPatternsState& dialog, AppContext& ctx);

// A click on the list: the line at `index` becomes the chosen pattern and its name the reason (under the
// rules of a typed reason, so a name from a hand-edited file cannot carry "!" into the client file).
void ChooseCustomPattern(CustomPatternsState& dialog, int index, Prompter& prompter);
// A click on a common schedule (`index` into kCommonSchedules): chosen exactly as a user's pattern with the
// same name and letters would be.
void ChooseCommonSchedule(CustomPatternsState& dialog, int index, Prompter& prompter);

// What Apply does with a letter of the cycle: "O" an overnight, "D" a day visit, anything else nothing.
enum class CycleMark
{
    Overnight,
    DayVisit,
    Neither
};
CycleMark MarkOfLetter(char letter);

// One day of the chosen cycle as Apply lays it down: its mark and its weekday (0 = Monday .. 6 = Sunday, or
// -1 when "Start On" is not a date).
struct CycleDay
{
    CycleMark mark = CycleMark::Neither;
    int weekday = -1;
};
// The weekday of the "Start On" day (0 = Monday), -1 while its three texts are not a date.
int StartOnWeekday(const PatternRange& range);
// The chosen pattern's cycle from the "Start On" day on, one day per letter.
std::vector<CycleDay> ChosenCycle(const CustomPatternsState& dialog);

// Which time field a picker is for.
enum class CustomTimeField
{
    ONStrtTime,
    ONEndTime,
    DVStrtTime,
    DVEndTime
};
std::string CustomPickerTitle(CustomTimeField field);
std::string CustomPickerLabel(CustomTimeField field);
// Lets the user pick the field's time; false when the picker was cancelled.
bool PickCustomPatternTime(CustomPatternsState& dialog, AppContext& ctx, CustomTimeField field);

struct CustomPatternResult
{
    bool done = false; // false when refused before anything changed
    int overnights = 0;
    int dayVisits = 0;
    int focus = 0; // after a refused range: the combo 1..6 to correct
    std::string message;
};

// The "Apply" button: lays the chosen pattern over the range, day after day, repeating its letters.
CustomPatternResult ApplyCustomPattern(CustomPatternsState& dialog, AppContext& ctx);
// The calendar as Apply would leave it, on a copy, for the Preview button (see TrialCalendar); nullopt when
// Apply would refuse.
std::optional<CalendarState> CustomPatternTrial(const CustomPatternsState& dialog, AppContext& ctx);
// The "Remove" button: clears the marks of the range whose reason is exactly the reason box's text.
CustomPatternResult RemoveCustomPattern(CustomPatternsState& dialog, AppContext& ctx);

} // namespace hs
