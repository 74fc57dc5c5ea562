/*
 * Converts between the calendar's stored preferences and the dialog's editable draft, and holds
 * the rules the duration boxes follow. DraftFromState copies the values in force into a
 * PreferencesDraft and parses each stored duration text into hours and minutes. While the dialog
 * is open, the spin and fit functions keep each duration within its maximum. CommitPreferences
 * runs the OK checks in a fixed order through the Prompter. Only if none refuses does it write the
 * draft back, cutting texts to length, formatting durations as "hh:mm" and marking the file
 * changed.
 */
#include "preferences.h"

#include <cstdio>

namespace hs {

namespace {

// Only spaces are stripped, not tabs or other whitespace, and trailing blanks stay; an empty or
// all-space text gives an empty string.
std::string WithoutLeadingBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

} // namespace

std::string DurationValue::Text() const
{
    char buf[16];
    // Each part is zero-padded to two digits, so 7 hours 5 minutes gives "07:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d", Hours, Minutes);
    return buf;
}

int MaxHours(DurationKind kind)
{
    switch (kind) {
    case DurationKind::Overnight:
        return 24;
    case DurationKind::DayVisit:
        return 16;
    case DurationKind::Sleep:
    case DurationKind::Nap:
        return 12;
    }
    // Reached only for a value outside the four enumerators.
    return 12;
}

DurationValue ParseDuration(std::string_view text)
{
    // The total is split back into parts: 450 minutes gives 7 hours and 30 minutes.
    const int minutes = DurationToMinutes(text);
    return {minutes / 60, minutes % 60};
}

bool DurationFits(const DurationValue& v, int maxHours)
{
    // The maximum hour is allowed only with zero minutes: with a maximum of 24, 24:00 fits, but
    // 24:01 and 23:60 do not.
    return v.Hours >= 0 && v.Minutes >= 0 && v.Minutes <= 59 &&
           (v.Hours < maxHours || (v.Hours == maxHours && v.Minutes == 0));
}

// Going up from the maximum wraps to 0. From one below the maximum with minutes above zero it
// stays put, because another hour would pass the limit: with a maximum of 12, 11:30 stays, while
// 11:00 becomes 12:00.
void SpinHours(DurationValue& v, int maxHours, bool up)
{
    if (up) {
        if (v.Hours >= maxHours)
            v.Hours = 0;
        else if (v.Hours == maxHours - 1 && v.Minutes > 0)
            return;
        else
            ++v.Hours;
    } else {
        // Going down from 0 wraps to the maximum only when the minutes are 0, since max:mm with
        // non-zero minutes would not fit.
        if (v.Hours <= 0) {
            if (v.Minutes > 0)
                return;
            v.Hours = maxHours;
        } else {
            --v.Hours;
        }
    }
}

void SpinMinutes(DurationValue& v, int maxHours, bool up)
{
    // At the maximum hours any non-zero minute would pass the limit, so the minutes do not move.
    if (v.Hours >= maxHours)
        return;
    // Minutes wrap without touching the hours: up from 59 gives 0, and down from 0 gives 59,
    // because adding 59 keeps the remainder from going negative.
    v.Minutes = up ? (v.Minutes + 1) % 60 : (v.Minutes + 59) % 60;
}

void PreferencesDraft::RestoreDefaultColours()
{
    BackgroundColour = kDefaultBackgroundColour;
    OvernightColour = kDefaultOvernightColour;
    DayVisitColour = kDefaultDayVisitColour;
}

PreferencesDraft DraftFromState(const CalendarState& state)
{
    const Preferences& p = state.Prefs;
    PreferencesDraft d;
    d.Author = p.AUTHOR;
    d.Title = p.TITLE;
    d.BackgroundColour = p.BACKGRNDCOL;
    d.OvernightColour = p.OVERNITECOL;
    d.DayVisitColour = p.DAYVISITCOL;
    d.OverNiteStrtTime = state.OverNiteStrtTime;
    d.OverNiteEndTime = state.OverNiteEndTime;
    d.DayVisitStrtTime = state.DayVisitStrtTime;
    d.DayVisitEndTime = state.DayVisitEndTime;
    // Empty stored titles fall back to these defaults, so the dialog never opens with blank title
    // boxes.
    d.CustodialName = p.CUSTODIALNAME.empty() ? "Custodial" : p.CUSTODIALNAME;
    d.NonCustodialName = p.NONCUSTODIALNAME.empty() ? "Non-Custodial" : p.NONCUSTODIALNAME;
    d.Duration(DurationKind::Overnight) = ParseDuration(p.OVERNITEHOURS);
    d.Duration(DurationKind::Sleep) = ParseDuration(p.SLEEPTIME);
    d.Duration(DurationKind::DayVisit) = ParseDuration(p.DAYVISITHOURS);
    d.Duration(DurationKind::Nap) = ParseDuration(p.NAPTIME);
    return d;
}

OkOutcome CommitPreferences(PreferencesDraft& d, CalendarState& state, Prompter& prompter)
{
    OkOutcome out;
    bool refused = false;
    // The trimmed names stay in the draft even when OK is refused, so the caller can show them
    // without their leading blanks.
    d.CustodialName = WithoutLeadingBlanks(d.CustodialName);
    d.NonCustodialName = WithoutLeadingBlanks(d.NonCustodialName);
    // Only the first missing name is reported.
    if (d.CustodialName.empty()) {
        prompter.Show(PromptKind::Error, kCustodialRequiredMessage);
        refused = true;
        out.Focus = OkFocus::CustodialName;
    } else if (d.NonCustodialName.empty()) {
        prompter.Show(PromptKind::Error,
                      "Error!  A non-custodial parent name is a required entry.\n\rPlease try again.");
        refused = true;
        out.Focus = OkFocus::NonCustodialName;
    }
    const int overnight = d.Duration(DurationKind::Overnight).TotalMinutes();
    const int sleep = d.Duration(DurationKind::Sleep).TotalMinutes();
    const int dayVisit = d.Duration(DurationKind::DayVisit).TotalMinutes();
    const int nap = d.Duration(DurationKind::Nap).TotalMinutes();
    // 720 minutes is 12 hours. This question is asked even after a name error. A No answer then
    // moves the focus to the overnight hours instead of the name.
    if (overnight < 720 &&
        prompter.Ask(PromptKind::Confirmation,
                     "Notice:  Assumed Overnight Stay Time is less than 12 hours.\n\rContinue with this value?",
                     BtnYes | BtnNo) != BtnYes) {
        refused = true;
        out.Focus = OkFocus::OvernightHours;
    }
    // The stay must be strictly longer than the sleep, so 10:00 against 10:00 is refused outright,
    // with no option to continue.
    if (!refused && overnight <= sleep) {
        prompter.Show(PromptKind::Error, "Error: Assumed Overnight Stay Time is less than or equal to\n\rAssumed "
                                         "Overnight Sleep Time.  This error MUST be corrected!");
        refused = true;
        out.Focus = OkFocus::OvernightHours;
    }
    // 120 minutes is 2 hours, and a Yes lets the remaining checks run.
    if (!refused && dayVisit < 120 &&
        prompter.Ask(PromptKind::Confirmation,
                     "Notice:  Assumed Day Visit Time is less than 2 Hours\n\rContinue with this value?",
                     BtnYes | BtnNo) != BtnYes) {
        refused = true;
        out.Focus = OkFocus::DayVisitHours;
    }
    if (!refused && dayVisit <= nap) {
        prompter.Show(PromptKind::Error, "Error:  Assumed Day Visit Time is less than or equal to\n\rAssumed Day "
                                         "Visit Nap Time.  This error MUST be corrected!");
        refused = true;
        out.Focus = OkFocus::DayVisitHours;
    }
    if (refused)
        return out;

    Preferences& p = state.Prefs;
    // The author and title are cut to 40 characters and the parent titles to 50.
    p.AUTHOR = CutTo(d.Author, 40);
    p.TITLE = CutTo(d.Title, 40);
    p.BACKGRNDCOL = d.BackgroundColour;
    p.OVERNITECOL = d.OvernightColour;
    p.DAYVISITCOL = d.DayVisitColour;
    state.OverNiteStrtTime = d.OverNiteStrtTime;
    state.OverNiteEndTime = d.OverNiteEndTime;
    state.DayVisitStrtTime = d.DayVisitStrtTime;
    state.DayVisitEndTime = d.DayVisitEndTime;
    p.CUSTODIALNAME = CutTo(d.CustodialName, 50);
    p.NONCUSTODIALNAME = CutTo(d.NonCustodialName, 50);
    p.OVERNITEHOURS = d.Duration(DurationKind::Overnight).Text();
    p.SLEEPTIME = d.Duration(DurationKind::Sleep).Text();
    p.DAYVISITHOURS = d.Duration(DurationKind::DayVisit).Text();
    p.NAPTIME = d.Duration(DurationKind::Nap).Text();
    // Runs only after all four duration texts have been written.
    p.SyncMinutes();
    // The file counts as changed only on an accepted OK, even if nothing differs.
    state.FileChanged = true;
    out.Accepted = true;
    out.Focus = OkFocus::None;
    return out;
}

} // namespace hs
