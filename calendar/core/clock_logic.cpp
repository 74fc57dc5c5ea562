/*
 * Converts the time picker's text to and from its three fields, sets up the up-down control for
 * the active field, and checks a field's typed text when the focus leaves it. ClockFromText splits
 * a stored time into a ClockValue. SpinFor derives the spin range and start position from that
 * value. SpinClick writes each moved position back as two digits. ClockToText joins the fields
 * again. CheckClockField reports through the Prompter and may rewrite the caller's text.
 */
#include "clock_logic.h"

#include "day_entry.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace hs {

ClockValue ClockFromText(std::string_view t)
{
    ClockValue v;
    // Text shorter than five characters cannot hold "hh:mm", so it joins the no-time texts in the
    // None state, and the default 00:00AM fields stay behind it.
    if (IsNoTime(t) || t.size() < 5) {
        v.None = true;
        return v;
    }
    v.Hours = std::string(t.substr(0, 2));
    v.Minutes = std::string(t.substr(3, 2));
    // Any text without "AM" is read as PM.
    v.AmPm = t.find("AM") != std::string_view::npos ? "AM" : "PM";
    return v;
}

std::string ClockToText(const ClockValue& v)
{
    if (v.None)
        return std::string(kNoTime);
    return v.Hours + ":" + v.Minutes + v.AmPm;
}

namespace {

std::optional<int> WholeNumber(std::string_view text)
{
    // A leading plus is dropped so "+7" reads as 7; std::from_chars itself refuses a plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, overflow or trailing characters such as "7x" give no number.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string TwoDigits(int v)
{
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

} // namespace

SpinSetup SpinFor(ClockField field, const ClockValue& value)
{
    switch (field) {
    case ClockField::Hours:
        // An unreadable field starts the spin at 0, and a stored value outside 0..12 is pulled
        // into range.
        return {0, 12, std::clamp(WholeNumber(value.Hours).value_or(0), 0, 12)};
    case ClockField::Minutes:
        return {0, 59, std::clamp(WholeNumber(value.Minutes).value_or(0), 0, 59)};
    case ClockField::AmPm:
        break;
    }
    // For AM/PM the position sits mid-range, so clicks in either direction do not reach a bound;
    // the click only toggles the text.
    return {0, 10000, 5000};
}

void SpinClick(ClockValue& value, ClockField active, SpinSetup& spin, int step)
{
    // The first click on None only brings back the kept fields without moving the position.
    if (value.None) {
        value.None = false;
        return;
    }
    spin.Position = std::clamp(spin.Position + step, spin.Min, spin.Max);
    switch (active) {
    case ClockField::Hours:
        value.Hours = TwoDigits(spin.Position);
        break;
    case ClockField::Minutes:
        value.Minutes = TwoDigits(spin.Position);
        break;
    case ClockField::AmPm:
        value.AmPm = value.AmPm == "AM" ? "PM" : "AM";
        break;
    }
}

bool CheckClockField(ClockField field, std::string& text, Prompter& prompter)
{
    if (field == ClockField::AmPm) {
        text = UpperCase(text);
        if (text == "AM" || text == "PM")
            return true;
        prompter.Show(PromptKind::Error, "Illegal AM/PM string.  Must be either AM or PM");
        text = "AM";
        return false;
    }
    const bool hours = field == ClockField::Hours;
    const auto number = WholeNumber(text);
    if (!number) {
        prompter.Show(PromptKind::Error,
                      hours ? "Invalid hour.  Please try again." : "Invalid minute.  Please try again.");
        return false;
    }
    // Reached only with a readable number, so "123" is caught here, while a two-character "-5"
    // goes on to the range check.
    if (text.size() >= 3) {
        prompter.Show(PromptKind::Error,
                      hours ? "Too many characters in the hours field.\n\rPlease try again."
                            : "Too many characters in the minutes field.\n\rPlease try again.");
        text = "00";
        return false;
    }
    const int max = hours ? 12 : 59;
    if (*number < 0 || *number > max) {
        prompter.Show(PromptKind::Error, hours ? "Invalid hour.  Must be a value from 0 to 12"
                                               : "Invalid Minute.  Must be a value from 0 to 59");
        return false;
    }
    // For example, "7" or "+7" becomes "07".
    text = TwoDigits(*number);
    return true;
}

} // namespace hs
