#pragma once

// What quillbook's two windows do, without a display: the start window fixes the beginning year and month,
// the list window builds, opens, converts and saves a template custom list.

#include "quill_seams.h"

#include "patterns/template_list.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs::quill {

// ---- Command line -----------------------------------------------------------------------------------------

// The calendar's four arguments: start year, start month name, client name and client folder. All optional.
struct StartArguments
{
    std::optional<std::string> year;
    std::optional<std::string> month;
    std::string calendarName; // the client's name; "CLIENT.CDB" becomes "CLIENT"
    std::optional<std::filesystem::path> clientFolder;
    bool byCalendar() const { return year.has_value(); }
};

// Splits a whole command line at blanks; double quotes only group, a backslash never escapes anything.
std::vector<std::string> SplitCommandLine(std::string_view line);
// The arguments after the program's name (already split by the system).
StartArguments ParseArguments(const std::vector<std::string>& args);
// The client's name as the proposed file name: from its last "." on dropped when it contains ".CDB".
std::string TrimCalendarName(std::string_view name);

// `quillbook FILE.tcl`: a single argument naming a template list (the four-argument form keeps its meaning).
std::optional<std::filesystem::path> ListFileArgument(const std::vector<std::string>& args);

// ---- Start window
// ------------------------------------------------------------------------------------------

struct StartWindowModel
{
    std::vector<std::string> yearItems;  // ten years before to ten after this year
    std::vector<std::string> monthItems; // January .. December
    std::string yearText;
    std::string monthText;
    std::string calendarName;
    std::filesystem::path clientFolder;
    bool byCalendar = false;
};

StartWindowModel MakeStartWindow(const StartArguments& args, int currentYear,
                                 const std::filesystem::path& defaultClientFolder);
// The box shown when the start window first appears.
void GreetStart(const StartWindowModel& model, Prompter& prompter);

struct StartChoice
{
    int year = 0;
    int month = 0; // 1..12
};
enum class StartFocus
{
    None,
    Year,
    Month
};
// OK: the chosen start, or the error shown and the field to correct.
std::optional<StartChoice> CheckStart(const StartWindowModel& model, Prompter& prompter, StartFocus& focus);

// A template list named on the command line, read as Open reads it. nullopt after Open's error for a file
// that cannot be read: the program then starts as without it. `start` is the beginning its header names
// (January 1000 for a global list), nullopt when it names none and the start window has to ask.
struct ListFileStart
{
    std::filesystem::path file;
    std::optional<StartChoice> start;
};
std::optional<ListFileStart> PrepareListFile(const std::filesystem::path& file, Prompter& prompter);

// ---- List window
// -------------------------------------------------------------------------------------------

enum class AddKind
{
    Overnight,
    DayVisit,
    Both
};
enum class ListFocus
{
    None,
    Reason,
    Year,
    Month,
    Days
};

struct ListWindowModel
{
    // From the start window.
    int startYear = 0;
    int startMonth = 1;
    std::string calendarName;
    std::filesystem::path clientFolder;

    tcl::ListRange range;
    bool global = false;
    std::string caption;
    std::string dateRangeLabel;
    std::vector<std::string> yearItems; // SYear
    std::string yearText;
    std::vector<std::string> monthItems; // SMonths
    std::string monthText;
    std::vector<std::string> dayItems; // SelDay: "01" .. "31"
    std::string reason;                // TheReason
    AddKind addKind = AddKind::Both;
    std::vector<std::string> list; // ReasonDayList

    bool ListChanged = false;
    bool NothingPending = true;
    bool SaveAsEnabled = false;

    // Where the save dialog starts and what it proposes.
    std::filesystem::path saveFolder;
    std::string saveName;
    std::filesystem::path openFolder;
};

// The list window's set-up at its first activation.
void ActivateListWindow(ListWindowModel& model, int startYear, int startMonth,
                        const std::string& calendarName, const std::filesystem::path& clientFolder);
// The reason edit changed: returns the text it keeps (after the notices and refusals).
std::string ReasonChanged(ListWindowModel& model, std::string text, Prompter& prompter);
// Entering the year, month or day field: false (and the error shown) while no reason is entered.
bool MayEnterDateFields(const ListWindowModel& model, Prompter& prompter);
// Leaving SYear / SMonths: false (and the error shown) for a text that is not acceptable; a valid one
// refills the days.
bool LeaveYear(ListWindowModel& model, Prompter& prompter);
bool LeaveMonth(ListWindowModel& model, Prompter& prompter);
void RefillDays(ListWindowModel& model);

// "Add to List" with the selected day rows of SelDay. Returns where the focus goes after an error.
ListFocus AddToList(ListWindowModel& model, const std::vector<std::size_t>& selectedDays, Prompter& prompter);
// "Remove Selected Day(s)" with the selected rows of the list.
void RemoveSelected(ListWindowModel& model, const std::vector<std::size_t>& selectedRows);

// Reads an older reason file's text as the items of a list converted for this window's range.
std::vector<std::string> ConvertReasonFile(const ListWindowModel& model, std::string_view bytes,
                                           std::string_view fileName);
// The reason a converted file's items get, from the file's name.
std::string ReasonOfFileName(std::string_view fileName);

// File menu "Open". False when nothing was opened.
bool OpenListFile(ListWindowModel& model, Prompter& prompter, FileDialogs& files);
// Loads a chosen file into the list (a .tcl file, or any other as an older reason file).
bool LoadListFile(ListWindowModel& model, const std::filesystem::path& file, Prompter& prompter);

// The save dialog's proposal: the month and then the year put in front of a base name that lacks them.
std::string ProposedName(std::string_view baseName, std::string_view firstMonth, std::string_view firstYear);

enum class SaveOutcome
{
    Saved,
    Cancelled,
    Failed
};
// Asks for the file (again with a proposed name while year or month are missing) and writes the list.
SaveOutcome SaveListAs(ListWindowModel& model, Prompter& prompter, FileDialogs& files);
// Save/Close (also the Close and Exit menu entries): true when the window is to close.
bool SaveClose(ListWindowModel& model, Prompter& prompter, FileDialogs& files);
// The Cancel button: true when the window is to close without further questions.
bool CancelList(const ListWindowModel& model, Prompter& prompter);
// Any other close: true when the window may close.
bool CloseQuery(const ListWindowModel& model, Prompter& prompter);

} // namespace hs::quill
