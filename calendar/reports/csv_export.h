#pragma once

#include "core/app_context.h"
#include "core/calendar_state.h"
#include "core/file_chooser.h"

#include <optional>
#include <string>
#include <string_view>

namespace hs {

// The boxes of the export dialog. The three column boxes of a kind count only while its master box is
// ticked.
struct CsvColumns
{
    bool WeekDay = false;
    bool Overnights = false;
    bool OvernightReason = false;
    bool OvernightStart = false;
    bool OvernightEnd = false;
    bool DayVisits = false;
    bool DayVisitReason = false;
    bool DayVisitStart = false;
    bool DayVisitEnd = false;
    bool AllDays = false;
    // "Times as hh:mm": clock texts, and an empty field where there is no time, instead of the numbers.
    bool ClockTimes = false;
};

enum class CsvSeparatorChoice
{
    Comma,
    Semicolon,
    Custom
};

inline constexpr std::string_view kCsvSeparatorError =
    "Error!  The field separator cannot be a space or a null\n\rPlease try again.";
inline constexpr std::string_view kCsvSaveTitle = "Create a Calendar .csv file";
// Lower-case pattern: file names are case-sensitive here and the dialog appends ".csv".
inline constexpr std::string_view kCsvFilter = "Comma Separated Values (*.csv)|*.csv";

// The separator character, or nullopt for a custom box that is empty or starts with a blank.
std::optional<char> CsvSeparator(CsvSeparatorChoice choice, std::string_view custom);

// A time field: hours * 100 + minutes on the 24-hour clock, 0 for "<None>" on a day that carries the mark,
// -1 on a day that does not.
int CsvTimeValue(std::string_view timeText, bool carriesMark);

// A time field with "Times as hh:mm": the 24-hour clock text ("19:30", "00:00" for midnight), empty for "<None>"
// and on a day that does not carry the mark, so that midnight and no time differ.
std::string CsvClockTime(std::string_view timeText, bool carriesMark);

struct CsvOutput
{
    std::string Bytes; // Windows-1252, CR LF line ends
    int Lines = 0;     // header included
};

// The whole file: header and one line for every day that is written.
CsvOutput CalendarCsv(const CalendarState& state, const CsvColumns& columns, char separator);

enum class CsvSaveResult
{
    Written,
    BadSeparator,
    Cancelled,
    WriteFailed
};

// "&Save .csv": checks the separator, asks for the file, remembers its folder and writes it atomically.
// Every failure is shown through the prompter.
CsvSaveResult SaveCalendarCsv(AppContext& ctx, FileChooser& chooser, const CsvColumns& columns,
                              CsvSeparatorChoice choice, std::string_view custom);

} // namespace hs
