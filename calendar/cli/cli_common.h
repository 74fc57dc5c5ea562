#pragma once

#include "core/prompter.h"
#include "patterns/pattern_frame.h"
#include "reports/hourly_distribution.h"
#include "reports/report_images.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How to add a command
// --------------------
// 1. Write calendar/cli/cmd_NAME.cpp with one function `void AddNameCommand(CLI::App& app)` that creates the
//    subcommand (`app.add_subcommand("name", "one line for the command list")`), binds its options to a
//    `std::make_shared` options struct (enumerated values through `Choice`, so --help lists them and case
//    does not matter) and sets what it does with `SetRun(*cmd, [opts] { return ...; })`.
// 2. Declare the function below and add a row with the command's name and the function to kCommands in
//    main.cpp (or call it from draw_main.cpp for a command that draws with Qt: `calendar-cli` stays free of
//    Qt and runs `calendar-cli-draw` for `report` and `print`).
// 3. Add the file to calendar/cli/CMakeLists.txt.
// The run returns the exit status: 0 done, 1 the system refused (its own message already on standard error
// through StderrPrompter). Usage errors are CLI11's and exit 2 before the run is reached. Output is one JSON
// value written by PrintJson; the system's Windows-1252 texts go into it through Text().

namespace hs::cli {

// Commands of calendar-cli.
void AddNewCommand(CLI::App& app);
void AddTotalsCommand(CLI::App& app);
void AddResaveCommand(CLI::App& app);
void AddPatternCommand(CLI::App& app);
void AddHolidaysCommand(CLI::App& app);
void AddHourlyCommand(CLI::App& app);
void AddCustomPatternCommand(CLI::App& app);
// `schedules`: the common schedules built into the program.
void AddSchedulesCommand(CLI::App& app);
void AddCustomListCommand(CLI::App& app);
// csv, find, scan and ics.
void AddCsvCommand(CLI::App& app);
void AddFindCommand(CLI::App& app);
void AddScanCommand(CLI::App& app);
void AddIcsCommand(CLI::App& app);
// `care` and `quality`: the summaries' texts after running the hourly distribution.
void AddCareQualityCommands(CLI::App& app);
// `report` and `print`: forwarded to calendar-cli-draw, found beside calendar-cli's own executable.
void AddDrawingCommands(CLI::App& app);
// `methods`: parenting time by counting method; `compare`: two plans side by side.
void AddMethodsCommand(CLI::App& app);
void AddCompareCommand(CLI::App& app);
// `plans`: the built-in parenting plans; `plan`: a plan applied to a calendar.
void AddPlansCommand(CLI::App& app);
void AddPlanCommand(CLI::App& app);
// `record`: what really happened on a day; `actual`: planned and actual time of a period.
void AddRecordCommand(CLI::App& app);
void AddActualCommand(CLI::App& app);

// Commands of calendar-cli-draw: `report hourly` (later reports add their own subcommands of `report`).
void AddReportCommands(CLI::App& app);
// `print`: the calendar's printed pages (year, month, listings) as one PDF or as images.
void AddPrintCommand(CLI::App& app);
// `report methods` and `report compare`: subcommands of the `report` command made by AddReportCommands.
void AddMethodsReportCommands(CLI::App& report);
// `report actual`: the "Planned and Actual" pages.
void AddActualReportCommand(CLI::App& report);

// The sibling program that holds the commands that draw.
inline constexpr const char* kDrawProgram = "calendar-cli-draw";

// The program's own settings shared by both programs: version flag, one command required, short errors.
void PrepareApp(CLI::App& app);

// A command's name and the function that adds it (a function that adds several commands has a row for each,
// the rows side by side).
struct CommandEntry
{
    const char* name;
    void (*add)(CLI::App&);
};
// Adds the command the command line names, or every command (each function once, in the table's order) when
// it names none of them: --help, --version and unknown words see the whole program. Batch runs start
// thousands of times, and building every command's options costs more than reading a client file.
void AddCommands(CLI::App& app, std::span<const CommandEntry> commands, int argc, char** argv);
// Sets what a command does; the returned value becomes the program's exit status.
void SetRun(CLI::App& command, std::function<int()> run);
// Parses, runs the chosen command and returns the exit status (2 for a usage error).
int Run(CLI::App& app, int argc, char** argv);

// An option value from a fixed list, compared without regard to case; the value becomes the list's spelling.
CLI::IsMember Choice(std::vector<std::string> values);
// Dates on the command line: YYYY-MM-DD.
extern const CLI::Validator IsoDateText;
// Times as the time picker writes them: hh:mmAM, hh:mmPM or <None>.
extern const CLI::Validator TimeText;

// Insertion order is kept so that the output reads in the order the command writes it.
using Json = nlohmann::ordered_json;
// Windows-1252 bytes of the system as a JSON string (UTF-8); the one place the output converts text.
Json Text(std::string_view cp1252);
// Text typed on the command line (UTF-8) as the system's Windows-1252 bytes; a character the code page lacks
// becomes "?". Text that is not UTF-8 is taken as it is.
std::string FromCommandLine(std::string_view utf8);
// Writes one JSON value and a line end to standard output, with ", " and ": " between items.
void PrintJson(const Json& value);

// Writes the same text as PrintJson piece by piece, for output with thousands of items (the hourly bars),
// where building the Json value first costs more than the computation behind it. Keys are plain ASCII.
class JsonStream
{
public:
    JsonStream& Open(char bracket); // '{' or '['
    JsonStream& Close(char bracket);
    JsonStream& Key(std::string_view key);
    JsonStream& Int(long long value);
    JsonStream& Bool(bool value);
    // Windows-1252 bytes of the system, as Text() writes them.
    JsonStream& Text(std::string_view cp1252);
    JsonStream& Value(const Json& value);
    // The value and a line end to standard output.
    void Print();

private:
    void Separate();
    std::string out_;
    bool comma_ = false; // the next item follows another one
};

// Shows every message on standard error (the system's text, "\n\r" as one line break) and takes the first
// button offered; the question box is answered No.
class StderrPrompter : public Prompter
{
public:
    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override;
    PromptButton AskQuestionBox(std::string_view line1, std::string_view line2) override;
    std::vector<std::string> messages;

protected:
    void Report(std::string_view text);
};

// Answers every overwrite question the same way and keeps the information boxes for the JSON output;
// errors still go to standard error.
class PatternPrompter final : public StderrPrompter
{
public:
    explicit PatternPrompter(PromptButton answer) : answer_(answer) {}

    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override
    {
        if (kind == PromptKind::Information) {
            information.emplace_back(text);
            return BtnOk;
        }
        return StderrPrompter::Ask(kind, text, buttons);
    }
    PromptButton AskQuestionBox(std::string_view, std::string_view) override
    {
        ++questions;
        return answer_;
    }

    std::vector<std::string> information;
    int questions = 0;

private:
    PromptButton answer_;
};

// Puts a date (already checked as YYYY-MM-DD) into one side of a range as the user would: month and year
// first, then the day.
void SetRangeSide(RangeCombo& month, RangeCombo& day, RangeCombo& year, const std::string& iso);

// Writes the calendar a bulk command worked on to `out`; a calendar it changed is marked changed and its
// hourly report stale first, as the dialogs leave it. False with the system's message shown.
bool WriteWorkedCalendar(CalendarState& state, const std::string& out, Prompter& prompter);

// The client file and its record of actual time (a missing side file is all as planned). False after the
// message: a client file or a side file that does not read.
bool ReadWithActual(CalendarState& state, const std::string& file, Prompter& prompter);
// The calendar a counting command counts: the plan, or with `actual` the time as it happened.
bool ReadCounted(CalendarState& state, const std::string& file, bool actual, Prompter& prompter);

// The --period value of the care, methods and report commands: "first", "second" or "both".
CareTimePeriod CarePeriodOf(const std::string& name);
// The client file with the hourly computation run first, as answering Yes to the stale-report question
// does: the report's flags are set as that run leaves them, then the totals and the quality counts taken.
bool ReadWithHourlyRun(CalendarState& state, HourlyDistribution& d, const std::string& file,
                       Prompter& prompter);

} // namespace hs::cli
