/*
 * Tests the clock-field logic. CheckClockField checks a typed hours, minutes or AM/PM text, may
 * rewrite it in place, and reports problems through a ScriptedPrompter. The spin helpers are
 * tested in order: ClockFromText parses, SpinFor gives the setup for one field, SpinClick steps
 * the ClockValue and ClockToText prints it back.
 */
#include "core/clock_logic.h"
#include "core/day_entry.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

TEST(ClockField, LeaveChecks)
{
    // One row per typed entry: the field, the text typed, whether the check passes, the text the
    // field holds afterwards, and the last prompter message, which is empty when nothing is shown.
    struct Case
    {
        ClockField field;
        const char* text;
        bool ok;
        const char* after;
        const char* message;
    };
    // Accepted numbers come back zero-padded ("7" becomes "07") and AM/PM comes back upper-cased.
    // A text longer than two characters is reset to "00". An unknown AM/PM text is reset to "AM".
    // Every other failure leaves the text as typed.
    const Case cases[] = {
        {ClockField::Hours, "7", true, "07", ""},
        {ClockField::Hours, "12", true, "12", ""},
        {ClockField::Hours, "0", true, "00", ""},
        {ClockField::Hours, "x1", false, "x1", "Invalid hour.  Please try again."},
        {ClockField::Hours, "", false, "", "Invalid hour.  Please try again."},
        {ClockField::Hours, "123", false, "00",
         "Too many characters in the hours field.\n\rPlease try again."},
        {ClockField::Hours, "13", false, "13", "Invalid hour.  Must be a value from 0 to 12"},
        {ClockField::Hours, "-1", false, "-1", "Invalid hour.  Must be a value from 0 to 12"},
        {ClockField::Minutes, "5", true, "05", ""},
        {ClockField::Minutes, "59", true, "59", ""},
        {ClockField::Minutes, "60", false, "60", "Invalid Minute.  Must be a value from 0 to 59"},
        {ClockField::Minutes, "a", false, "a", "Invalid minute.  Please try again."},
        {ClockField::Minutes, "100", false, "00",
         "Too many characters in the minutes field.\n\rPlease try again."},
        {ClockField::AmPm, "pm", true, "PM", ""},
        {ClockField::AmPm, "XM", false, "AM", "Illegal AM/PM string.  Must be either AM or PM"},
    };
    for (const Case& c : cases) {
        // A fresh prompter for each row, so LastText is this row's message or empty.
        ScriptedPrompter p;
        std::string text = c.text;
        EXPECT_EQ(CheckClockField(c.field, text, p), c.ok) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
        EXPECT_EQ(p.LastText(), c.message) << c.text;
    }
}

TEST(ClockSpin, NoneThenSpinShowsMidnight)
{
    // "<None>" parses to a value flagged None that prints back unchanged. The first hour click on
    // it does not step a number; it sets the clock to 00:00AM.
    ClockValue v = ClockFromText("<None>");
    EXPECT_TRUE(v.None);
    EXPECT_EQ(ClockToText(v), "<None>");
    SpinSetup spin = SpinFor(ClockField::Hours, v);
    SpinClick(v, ClockField::Hours, spin, +1);
    EXPECT_EQ(ClockToText(v), "00:00AM");
}

TEST(ClockSpin, RangesDoNotWrapAndAmPmToggles)
{
    // At 12 a +1 hour click stays at 12 instead of wrapping to 1, and -1 gives 11.
    ClockValue v = ClockFromText("12:00PM");
    SpinSetup hours = SpinFor(ClockField::Hours, v);
    SpinClick(v, ClockField::Hours, hours, +1);
    EXPECT_EQ(v.Hours, "12");
    SpinClick(v, ClockField::Hours, hours, -1);
    EXPECT_EQ(v.Hours, "11");

    SpinSetup minutes = SpinFor(ClockField::Minutes, v);
    // Minutes at 00 stay at 00 on -1 rather than wrapping to 59.
    SpinClick(v, ClockField::Minutes, minutes, -1);
    EXPECT_EQ(v.Minutes, "00");

    v.Hours = "12";
    SpinSetup ampm = SpinFor(ClockField::AmPm, v);
    // The AM/PM field toggles in either direction: one -1 click turns PM into AM, and the next
    // turns it back.
    SpinClick(v, ClockField::AmPm, ampm, -1);
    EXPECT_EQ(ClockToText(v), "12:00AM");
    // 12:00AM converts to 0 minutes, the start of the day.
    EXPECT_EQ(TimeTextToMinutes(ClockToText(v)), 0);
    SpinClick(v, ClockField::AmPm, ampm, -1);
    EXPECT_EQ(v.AmPm, "PM");
}

} // namespace
} // namespace hs
