#pragma once

#include "prompter.h"

#include <string>
#include <string_view>

namespace hs {

enum class ClockField
{
    Hours,
    Minutes,
    AmPm
};

// The picker's three fields, or "<None>".
struct ClockValue
{
    bool None = false;
    std::string Hours = "00";
    std::string Minutes = "00";
    std::string AmPm = "AM";
};

// Reads a time text (hh:mmAM / hh:mmPM) or "<None>".
ClockValue ClockFromText(std::string_view clockTime);
// "<None>" or hours + ":" + minutes + AM/PM.
std::string ClockToText(const ClockValue& value);

// The up-down control's range and position while a field is active.
struct SpinSetup
{
    int Min = 0;
    int Max = 12;
    int Position = 0;
};
SpinSetup SpinFor(ClockField field, const ClockValue& value);
// One arrow click (+1 up, -1 down): moves the position within its range (no wrap-around) and sets the
// active field from it; the AM/PM field toggles. On "<None>" it only switches back to the time.
void SpinClick(ClockValue& value, ClockField active, SpinSetup& spin, int step);

// Checks a field on leaving it. Shows the error and returns false (with `text` corrected where the rules
// say so) when it must keep the focus; on success `text` is normalised ("7" -> "07", "pm" -> "PM").
bool CheckClockField(ClockField field, std::string& text, Prompter& prompter);

} // namespace hs
