#pragma once

#include "actual_record.h"
#include "day_entry.h"
#include "reason_list.h"
#include "totals.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hs {

inline constexpr std::uint32_t kDefaultBackgroundColour = 0xFFFFFF; // white
inline constexpr std::uint32_t kDefaultOvernightColour = 0xC0C0C0;  // silver gray
inline constexpr std::uint32_t kDefaultDayVisitColour = 0x000000;   // black

// The values of the preferences dialog that are in force. Colours are 0x00BBGGRR (red in the low byte).
struct Preferences
{
    std::string OVERNITEHOURS = "24:00";
    std::string SLEEPTIME = "08:00";
    std::string DAYVISITHOURS = "12:00";
    std::string NAPTIME = "00:00";
    int OvernightMinutes = 1440;
    int SleepMinutes = 480;
    int DayVisitMinutes = 720;
    int NapMinutes = 0;
    std::string CUSTODIALNAME = "Custodial";
    std::string NONCUSTODIALNAME = "Non-Custodial";
    std::string AUTHOR;
    std::string TITLE;
    std::uint32_t BACKGRNDCOL = kDefaultBackgroundColour;
    std::uint32_t DAYVISITCOL = kDefaultDayVisitColour;
    std::uint32_t OVERNITECOL = kDefaultOvernightColour;

    // Resets the four durations to their defaults.
    void ResetDurations();
    // Sets the four minute counts from the four hh:mm texts.
    void SyncMinutes();
};

// The parent titles and default times a new calendar starts with: the last ones confirmed in the
// preferences, kept for the user between runs.
struct NewCalendarDefaults
{
    std::string CustodialName;
    std::string NonCustodialName;
    std::string OverNiteStrtTime;
    std::string OverNiteEndTime;
    std::string DayVisitStrtTime;
    std::string DayVisitEndTime;
    bool operator==(const NewCalendarDefaults&) const = default;
};

// A flag that tells one observer when its value changes (the main window's unsaved-changes mark). A copy
// takes the value alone: snapshots and trial copies of the state never call the window.
class ObservedFlag
{
public:
    ObservedFlag(bool value = false) : value_(value) {}
    ObservedFlag(const ObservedFlag& other) : value_(other.value_) {}
    ObservedFlag& operator=(const ObservedFlag& other) { return *this = other.value_; }
    ObservedFlag& operator=(bool value)
    {
        if (value != value_) {
            value_ = value;
            if (Changed)
                Changed(value_);
        }
        return *this;
    }
    operator bool() const { return value_; }

    std::function<void(bool)> Changed;

private:
    bool value_;
};

// The process-wide state of the calendar program: one object, owned by the program and handed to the
// windows and the logic.
struct CalendarState
{
    // The calendar.
    DayList DayEntryList;            // empty while no calendar exists
    std::size_t SecondYearStart = 0; // position of the first day of calendar month 13
    int StartMonthIndex = 0;         // 0 = January
    std::array<int, 12> YearOfMonth{};
    std::array<std::size_t, 25> MonthFirstDay{}; // [1..24]
    std::array<int, 25> MonthYear{};             // [1..24]
    std::array<std::string, 25> MonthName{};     // [1..24]
    std::string FirstYearText;
    std::string LastYearText;
    // What really happened beside the plan; kept in a side file beside the client file.
    ActualRecord Actual;

    // What the main window's boxes hold; the client file reads and writes them.
    std::string ClientName;
    std::string StartYearText;  // `UserYear`
    std::string StartMonthText = "January"; // `SelUserMonth`
    std::string OverNiteStrtTime = std::string(kNoTime);
    std::string OverNiteEndTime = std::string(kNoTime);
    std::string DayVisitStrtTime = std::string(kNoTime);
    std::string DayVisitEndTime = std::string(kNoTime);
    ReasonList OverniteReasons;
    ReasonList DayVisitReasons;
    std::string OverniteReasonText = " ";
    std::string DayVisitReasonText = " ";

    // The shown month.
    int ShownMonthIndex = 0;
    bool ShowingFirstYear = true;
    int ShownMonthNumber = 1;

    Preferences Prefs;

    // Totals of the hourly distribution report, kept in the client file.
    long long QTOTOVRNITES = 0;
    long long QTOTDAYVISITS = 0;
    long long QTOTOVRNITEMINS = 0;
    long long QTOTDAYVISITMINS = 0;
    std::vector<std::string> Exclusions; // quality-time exclusion list

    ObservedFlag FileChanged = false;
    bool HourlyReportStale = true;
    bool HourlyReportErrors = false;
    int ChangeCount = 0;
    bool OvernightListsChosen = true;
    // The image format last chosen in the graphic format dialog (at most one is set).
    bool BitmapChosen = false;
    bool JpegChosen = false;

    DayList UndoSnapshot;
    DayList CancelSnapshot;

    CounterSet Counters;

    bool HasCalendar() const { return !DayEntryList.empty(); }
    int StartYear() const; // number in StartYearText, 0 when none

    // Builds the two-year calendar for the start year and month and its tables.
    void BuildCalendar(int startYear, int startMonthIndex);
    // Month tables, year range and YearOfMonth from the list and StartYearText.
    void BuildTables();
    void ClearCalendar();

    // The entry shown for a month name and day in the first or second year.
    std::optional<std::size_t> FindDayEntry(std::string_view monthName, int day, bool firstYear) const;
    // The calendar year of an entry.
    int YearOf(std::size_t position) const;
    // The position of a date, if the calendar holds it.
    std::optional<std::size_t> PositionOf(int year, int monthIndex0, int day) const;

    void RecountTotals() { Counters = CountTotals(DayEntryList, SecondYearStart); }

    void TakeUndoSnapshot() { UndoSnapshot = DayEntryList; }
    void RestoreUndoSnapshot() { RestoreFrom(UndoSnapshot); }
    void TakeCancelSnapshot() { CancelSnapshot = DayEntryList; }
    void RestoreCancelSnapshot() { RestoreFrom(CancelSnapshot); }

    // The program's start-up values of everything but the calendar itself.
    void ResetClientSettings();

    NewCalendarDefaults Defaults() const;
    void TakeDefaults(const NewCalendarDefaults& defaults);

private:
    void RestoreFrom(const DayList& snapshot);
};

} // namespace hs
