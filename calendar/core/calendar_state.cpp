/*
 * Builds and queries a calendar's two-year day list. BuildCalendar makes two runs of twelve
 * months, then BuildTables indexes them: for each of up to 24 month slots, numbered from 1, its
 * first position, year and name, plus the year of each month number in the first twelve.
 * FindDayEntry scans the list itself, while YearOf and PositionOf read those tables, so they hold
 * only after BuildTables has run over the current list. The preference, defaults and restore
 * methods copy settings into and out of the state.
 */
#include "calendar_state.h"

namespace hs {

// Resets the four duration texts, then calls SyncMinutes so the minute fields agree with them.
void Preferences::ResetDurations()
{
    OVERNITEHOURS = "24:00";
    SLEEPTIME = "08:00";
    DAYVISITHOURS = "12:00";
    NAPTIME = "00:00";
    SyncMinutes();
}

// Derives each minute field from its duration text; call it again after any text changes, or the
// two disagree.
void Preferences::SyncMinutes()
{
    OvernightMinutes = DurationToMinutes(OVERNITEHOURS);
    SleepMinutes = DurationToMinutes(SLEEPTIME);
    DayVisitMinutes = DurationToMinutes(DAYVISITHOURS);
    NapMinutes = DurationToMinutes(NAPTIME);
}

int CalendarState::StartYear() const
{
    return YearNumber(StartYearText).value_or(0);
}

// StartYearText and StartMonthIndex are set before BuildTables, which reads them. Recorded actual
// time is dropped with the old days. SecondYearStart is the length of the first run, where the
// second year begins.
void CalendarState::BuildCalendar(int startYear, int startMonthIndex)
{
    StartMonthIndex = startMonthIndex;
    StartYearText = std::to_string(startYear);
    Actual = {};
    DayEntryList = BuildTwelveMonths("/" + std::to_string(startYear), startMonthIndex);
    DayList second = BuildTwelveMonths("/" + std::to_string(startYear + 1), startMonthIndex);
    SecondYearStart = DayEntryList.size();
    DayEntryList.insert(DayEntryList.end(), std::make_move_iterator(second.begin()),
                        std::make_move_iterator(second.end()));
    BuildTables();
}

void CalendarState::BuildTables()
{
    const int startYear = StartYear();
    int month = 0;
    int year = startYear;
    for (std::size_t i = 0; i < DayEntryList.size(); ++i) {
        // A new slot starts wherever the month name differs from the previous day's, and the year
        // steps at each January after the first slot; e.g. a September 2026 start makes slot 5
        // January 2027.
        if (i == 0 || DayEntryList[i].Month != DayEntryList[i - 1].Month) {
            ++month;
            if (month > 1 && DayEntryList[i].Month == "January")
                ++year;
            // Slots past 24 are counted but not stored.
            if (month <= 24) {
                MonthFirstDay[static_cast<std::size_t>(month)] = i;
                MonthYear[static_cast<std::size_t>(month)] = year;
                MonthName[static_cast<std::size_t>(month)] = DayEntryList[i].Month;
            }
            // Only the first twelve slots fill YearOfMonth, so each month number maps to its
            // first-year occurrence.
            if (month <= 12) {
                const int m = MonthNumber0(DayEntryList[i].Month);
                if (m >= 0)
                    YearOfMonth[static_cast<std::size_t>(m)] = year;
            }
        }
    }
    FirstYearText = std::to_string(startYear);
    // A January start spans two calendar years (2026 to 2027); any other start spans three, e.g.
    // September 2026 to August 2028.
    LastYearText = std::to_string(StartMonthIndex == 0 ? startYear + 1 : startYear + 2);
}

void CalendarState::ClearCalendar()
{
    DayEntryList.clear();
    SecondYearStart = 0;
    Actual = {};
}

std::optional<std::size_t> CalendarState::FindDayEntry(std::string_view monthName, int day, bool firstYear) const
{
    if (day < 1 || day > 31)
        return std::nullopt;
    // Month names compare without regard to case.
    const std::string wanted = UpperCase(monthName);
    std::size_t i = 0;
    const std::size_t n = DayEntryList.size();
    while (i < n && UpperCase(DayEntryList[i].Month) != wanted)
        ++i;
    // For the second year, the first run of the month is skipped and the next run with that name
    // is searched.
    if (!firstYear) {
        while (i < n && UpperCase(DayEntryList[i].Month) == wanted)
            ++i;
        while (i < n && UpperCase(DayEntryList[i].Month) != wanted)
            ++i;
    }
    while (i < n && UpperCase(DayEntryList[i].Month) == wanted) {
        if (DayEntryList[i].Day == day)
            return i;
        ++i;
    }
    // Reached when the month is absent or the run lacks the day, such as 31 in April.
    return std::nullopt;
}

int CalendarState::YearOf(std::size_t position) const
{
    // Asked for every day by the exports: the year text is read only for days of the first month.
    std::size_t m = 2;
    // m stops at the first slot starting after position, so the day lies in slot m-1; e.g. a day
    // of slot 5 stops m at 6 and reads MonthYear[5].
    while (m <= 24 && MonthFirstDay[m] <= position)
        ++m;
    return m == 2 ? StartYear() : MonthYear[m - 1];
}

std::optional<std::size_t> CalendarState::PositionOf(int year, int monthIndex0, int day) const
{
    if (!HasCalendar() || monthIndex0 < 0 || monthIndex0 > 11)
        return std::nullopt;
    for (std::size_t m = 1; m <= 24; ++m) {
        // Year and name together pick one slot; the day must fall before the next slot's first
        // position, so February 30 gives nullopt rather than a day of March.
        if (MonthYear[m] == year && MonthName[m] == MonthNames[static_cast<std::size_t>(monthIndex0)]) {
            const std::size_t end = m < 24 ? MonthFirstDay[m + 1] : DayEntryList.size();
            const std::size_t pos = MonthFirstDay[m] + static_cast<std::size_t>(day - 1);
            if (day >= 1 && pos < end)
                return pos;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void CalendarState::ResetClientSettings()
{
    // Prefs is rebuilt from its defaults with minutes synced; the file then counts as unchanged
    // and the hourly report as stale.
    Prefs = Preferences{};
    Prefs.SyncMinutes();
    OverNiteStrtTime = OverNiteEndTime = DayVisitStrtTime = DayVisitEndTime = std::string(kNoTime);
    OverniteReasons.Clear();
    DayVisitReasons.Clear();
    OverniteReasonText = DayVisitReasonText = " ";
    QTOTOVRNITES = QTOTDAYVISITS = QTOTOVRNITEMINS = QTOTDAYVISITMINS = 0;
    Exclusions.clear();
    FileChanged = false;
    HourlyReportStale = true;
    HourlyReportErrors = false;
}

NewCalendarDefaults CalendarState::Defaults() const
{
    return {Prefs.CUSTODIALNAME, Prefs.NONCUSTODIALNAME, OverNiteStrtTime, OverNiteEndTime, DayVisitStrtTime,
            DayVisitEndTime};
}

void CalendarState::TakeDefaults(const NewCalendarDefaults& d)
{
    Prefs.CUSTODIALNAME = d.CustodialName;
    Prefs.NONCUSTODIALNAME = d.NonCustodialName;
    OverNiteStrtTime = d.OverNiteStrtTime;
    OverNiteEndTime = d.OverNiteEndTime;
    DayVisitStrtTime = d.DayVisitStrtTime;
    DayVisitEndTime = d.DayVisitEndTime;
}

void CalendarState::RestoreFrom(const DayList& snapshot)
{
    // Copies field by field over the same length, as the design's side-by-side walk does.
    const std::size_t n = std::min(snapshot.size(), DayEntryList.size());
    // Entries past the shorter of the two lists are left as they are.
    for (std::size_t i = 0; i < n; ++i)
        DayEntryList[i] = snapshot[i];
}

} // namespace hs
