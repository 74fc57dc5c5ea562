/*
 * Decides whether main-window commands may go on, and builds a new calendar from the Start
 * button's year and month. Each check reports through the Prompter and returns false to stop the
 * command, so the caller only needs to test the result. StartCalendar checks the year, then the
 * month, then builds the calendar and resets the shown page and the reason lists. HasCountedMarks
 * recounts the totals before reading them, so every guard that calls it also refreshes the state's
 * counters. The order of checks inside a guard decides which message the user sees first.
 */
#include "main_window_logic.h"

#include "lifecycle.h"

namespace hs {

namespace {
// Shown by CheckClientNameOnLeave; its line breaks use the same "\n\r" pairs as the other messages
// here.
constexpr std::string_view kBadNameChars =
    "Error!  Please restrict your filename characters to\n\rupper and lower case letters, numbers, "
    "spaces, underscores,\n\rdashes, and apostrophes.";
}

bool IsValidClientName(std::string_view name)
{
    // The test is byte by byte on ASCII ranges, so any byte of a non-ASCII character fails. For
    // example, "O'Neil-Smith 2" passes, and "Ann.B" fails at the '.'. An empty name passes.
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '_' || c == '-' || c == '\'';
        if (!ok)
            return false;
    }
    return true;
}

bool CheckClientNameOnLeave(std::string_view name, Prompter& prompter)
{
    // An empty name is let through here; emptiness is refused later, by CheckClientNameOnStart.
    if (name.empty() || IsValidClientName(name))
        return true;
    prompter.Show(PromptKind::Error, kBadNameChars);
    return false;
}

bool CheckClientNameOnStart(std::string& name, Prompter& prompter)
{
    // Only leading spaces are removed; tabs and trailing blanks stay. The name is trimmed in
    // place, so the caller keeps the trimmed text. "   " becomes empty and is refused.
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    if (!name.empty())
        return true;
    // Only a Retry button is offered and its answer is not read; the start is refused in every
    // case.
    prompter.Ask(PromptKind::Error, "A Client Name is a required entry.", BtnRetry);
    return false;
}

StartResult StartCalendar(CalendarState& state, std::string_view yearText, std::string_view monthText,
                          Prompter& prompter)
{
    // The same check as the start wizard's, so both refuse a year with the same message.
    const std::optional<int> year = CheckYearText(yearText, prompter);
    if (!year)
        return StartResult::BadYear;
    // The result indexes MonthNames directly, so it is zero-based; a negative value means the text
    // matched no month.
    const int month = MonthNumber0(monthText);
    if (month < 0) {
        prompter.Show(PromptKind::Error, "Please select a valid start month.");
        return StartResult::BadMonth;
    }

    state.BuildCalendar(*year, month);
    state.StartMonthText = std::string(MonthNames[static_cast<std::size_t>(month)]);
    state.ShownMonthIndex = month;
    state.ShowingFirstYear = true;
    state.ShownMonthNumber = 1;
    // The reason lists and texts are cleared, so the new calendar starts with none of the old
    // calendar's reasons.
    state.OverniteReasons.Clear();
    state.DayVisitReasons.Clear();
    state.OverniteReasonText.clear();
    state.DayVisitReasonText.clear();
    // Recounted last, so the counters describe the calendar just built.
    state.RecountTotals();
    return StartResult::Started;
}

bool HasCountedMarks(CalendarState& state)
{
    // Recounting first makes the answer match the marks as they are now; a mark in either year is
    // enough.
    state.RecountTotals();
    return state.Counters.BothYears.Overnights > 0 || state.Counters.BothYears.DayVisits > 0;
}

bool GuardPrint(CalendarState& state, bool currentMonthOnly, Prompter& prompter)
{
    // The order is: no calendar (error, stop), no marks (ask), then a missing or "No Name" client
    // (ask). The user may have to confirm twice.
    if (!state.HasCalendar()) {
        prompter.Show(PromptKind::Error, "Error!  There is nothing to print!");
        return false;
    }
    if (!HasCountedMarks(state)) {
        const std::string_view text =
            currentMonthOnly
                ? "No Overnight Stays or Day Visits are marked on your calendar.\n\rDo you really "
                  "want to print a blank calendar month?"
                : "No Overnight Stays or Day Visits are marked on your calendar.\n\rDo you really "
                  "want to print a blank calendar?";
        // Any answer but Yes stops, including closing the box.
        if (prompter.Ask(PromptKind::Warning, text, BtnYes | BtnNo) != BtnYes)
            return false;
    }
    if (state.ClientName.empty() || state.ClientName == "No Name") {
        if (prompter.Ask(PromptKind::Confirmation, "Invalid Client name.  Print anyway?",
                         BtnYes | BtnCancel) != BtnYes)
            return false;
    }
    return true;
}

bool GuardCsv(CalendarState& state, Prompter& prompter)
{
    if (!state.HasCalendar()) {
        prompter.Show(PromptKind::Error, "Error!  You must create a calendar to convert to .csv format!");
        return false;
    }
    // Unlike GuardPrint, the client name is asked about before the empty-calendar question.
    if (state.ClientName.empty() || state.ClientName == "No Name") {
        if (prompter.Ask(PromptKind::Confirmation, "Invalid Client name.  Convert to .csv format anyway?",
                         BtnYes | BtnCancel) != BtnYes)
            return false;
    }
    if (!HasCountedMarks(state)) {
        if (prompter.Ask(
                PromptKind::Warning,
                "No Overnight Stays or Day Visits are marked on your calendar.\n\rDo you really want to "
                "create an empty calendar .csv file?",
                BtnYes | BtnNo) != BtnYes)
            return false;
    }
    return true;
}

bool GuardHourlyReport(const CalendarState& state, Prompter& prompter)
{
    if (state.HasCalendar())
        return true;
    prompter.Show(PromptKind::Error, "Please create a calendar before showing a distribution report.");
    return false;
}

bool GuardFind(CalendarState& state, Prompter& prompter)
{
    if (!state.HasCalendar()) {
        prompter.Show(PromptKind::Information,
                      "You must open or create a calendar\n\rbefore you can find items in it.");
        return false;
    }
    if (!HasCountedMarks(state)) {
        prompter.Show(PromptKind::Warning,
                      "There is nothing to find!  You must mark at least one\n\rovernight "
                      "stay or day visit with a reason for there\n\rto be something to find.");
        return false;
    }
    return true;
}

bool GuardPreview(const CalendarState& state, Prompter& prompter)
{
    if (state.HasCalendar())
        return true;
    prompter.Show(PromptKind::Error, "You must build a year before you can preview it.");
    return false;
}

bool GuardPreferences(const CalendarState& state, Prompter& prompter)
{
    if (state.HasCalendar())
        return true;
    prompter.Show(PromptKind::Error,
                  "You must create a Calendar before you can initialize\n\rit's settings.");
    return false;
}

bool PrepareTimeReport(CalendarState& state)
{
    // No message is shown; the caller learns only that no report can be made.
    if (!state.HasCalendar())
        return false;
    state.RecountTotals();
    // The report reads these copies of the both-years totals, taken right after a recount.
    state.QTOTOVRNITES = state.Counters.BothYears.Overnights;
    state.QTOTDAYVISITS = state.Counters.BothYears.DayVisits;
    return true;
}

bool GuardCounters(bool calendarExists, Prompter& prompter)
{
    if (calendarExists)
        return true;
    prompter.Show(PromptKind::Error,
                  "You must create a calendar before showing it's counters.\n\r(Enter a Client "
                  "Name, Beginning Year and Month and click Start)");
    return false;
}

std::vector<int> StartYearItems(int currentYear)
{
    std::vector<int> years;
    // Eleven years, centred on the current one: 2024 gives 2019 to 2029.
    for (int y = currentYear - 5; y <= currentYear + 5; ++y)
        years.push_back(y);
    return years;
}

} // namespace hs
