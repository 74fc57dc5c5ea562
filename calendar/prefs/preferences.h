#pragma once

#include "core/calendar_state.h"
#include "core/prompter.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace hs {

// The four assumed durations of the preferences dialog.
enum class DurationKind { Overnight = 0, Sleep = 1, DayVisit = 2, Nap = 3 };

struct DurationValue
{
    int Hours = 0;
    int Minutes = 0;
    int TotalMinutes() const { return Hours * 60 + Minutes; }
    std::string Text() const; // "hh:mm"
    bool operator==(const DurationValue&) const = default;
};

// 24, 12, 16 and 12 hours.
int MaxHours(DurationKind kind);
DurationValue ParseDuration(std::string_view text);

// Whether a duration is within its limits: 00:00 up to the maximum hours, minutes 0 to 59. The hour and
// minute boxes refuse typed values that would make it anything else.
bool DurationFits(const DurationValue& value, int maxHours);

// The spin buttons: the hours wrap between 0 and the maximum and never pass a value above the maximum;
// the minutes wrap between 0 and 59 and stay put while the hours are at the maximum.
void SpinHours(DurationValue& value, int maxHours, bool up);
void SpinMinutes(DurationValue& value, int maxHours, bool up);

// The dialog's working copy; the values in force change only when OK succeeds.
struct PreferencesDraft
{
    std::string Author;
    std::string Title;
    std::uint32_t BackgroundColour = kDefaultBackgroundColour;
    std::uint32_t OvernightColour = kDefaultOvernightColour;
    std::uint32_t DayVisitColour = kDefaultDayVisitColour;
    std::string OverNiteStrtTime;
    std::string OverNiteEndTime;
    std::string DayVisitStrtTime;
    std::string DayVisitEndTime;
    std::string CustodialName;
    std::string NonCustodialName;
    std::array<DurationValue, 4> Durations{};

    DurationValue& Duration(DurationKind k) { return Durations[static_cast<std::size_t>(k)]; }
    const DurationValue& Duration(DurationKind k) const { return Durations[static_cast<std::size_t>(k)]; }
    void RestoreDefaultColours();
};

PreferencesDraft DraftFromState(const CalendarState& state);

// Where the focus goes after a refused OK.
enum class OkFocus { None, CustodialName, NonCustodialName, OvernightHours, DayVisitHours };

struct OkOutcome
{
    bool Accepted = false;
    OkFocus Focus = OkFocus::None;
};

inline constexpr std::string_view kCustodialRequiredMessage =
    "Error!  A custodial parent name is a required entry.\n\rPlease try again.";

// The OK checks in their order; on success the draft becomes the values in force and FileChanged is set.
// The titles of the draft lose their leading blanks in every case.
OkOutcome CommitPreferences(PreferencesDraft& draft, CalendarState& state, Prompter& prompter);

// The colour dialog (QColorDialog in the program, scripted in tests). Colours are 0x00BBGGRR.
class ColorChooser
{
public:
    virtual ~ColorChooser() = default;
    virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t current) = 0;
};

class ScriptedColorChooser final : public ColorChooser
{
public:
    std::deque<std::optional<std::uint32_t>> answers; // empty queue: cancelled
    std::vector<std::uint32_t> shown;
    std::optional<std::uint32_t> ChooseColor(std::uint32_t current) override
    {
        shown.push_back(current);
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace hs
