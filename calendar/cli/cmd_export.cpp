/*
 * Four export-style subcommands: csv, find, scan and ics. Each reads a client file with a prompter
 * that writes to standard error. It then writes a file, prints JSON to standard output, or both,
 * and returns 1 on any failure. Each Add function allocates its options in a shared pointer, binds
 * the parser's options to its fields and hands a run callback to SetRun, which reads those fields
 * once parsing is done.
 */
#include "cli_common.h"

#include "core/client_file.h"
#include "core/find_logic.h"
#include "reports/csv_export.h"
#include "reports/export_file.h"
#include "reports/ics_export.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace hs::cli {

namespace {

// Formats entry i as YYYY-MM-DD. MonthNumber0 is zero-based, so the calendar's first month prints
// as "01". The buffer is wider than ten characters so that any int values fit the format.
std::string DateText(const CalendarState& s, std::size_t i)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.YearOf(i), MonthNumber0(s.DayEntryList[i].Month) + 1,
                  s.DayEntryList[i].Day);
    return buf;
}

// Writes an export file; false after the system's message on standard error.
bool WriteOut(const std::string& file, const std::string& bytes)
{
    // WriteExportFile returns a value only on failure; that error and the file name make the
    // message shown.
    if (const auto error = WriteExportFile(file, bytes)) {
        StderrPrompter p;
        p.Show(PromptKind::Error, ExportWriteFailedText(file, *error));
        return false;
    }
    return true;
}

struct CsvOptions
{
    // The separator text defaults to "comma"; the columns are set directly by the flags.
    std::string file, out, separator = "comma";
    CsvColumns columns;
};

int RunCsv(const CsvOptions& o)
{
    StderrPrompter prompter;
    const std::string sep = o.separator;
    // "comma" and "semicolon" match in any letter case. Any other text, such as "|", is a custom
    // separator.
    const CsvSeparatorChoice choice = SameText(sep, "comma")       ? CsvSeparatorChoice::Comma
                                      : SameText(sep, "semicolon") ? CsvSeparatorChoice::Semicolon
                                                                   : CsvSeparatorChoice::Custom;
    // An empty result means the text gave no usable separator, and the command fails before the
    // client file is read.
    const std::optional<char> separator = CsvSeparator(choice, FromCommandLine(sep));
    if (!separator) {
        prompter.Show(PromptKind::Error, kCsvSeparatorError);
        return 1;
    }
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    const CsvOutput csv = CalendarCsv(state, o.columns, *separator);
    if (!WriteOut(o.out, csv.Bytes))
        return 1;
    // Only the count of written lines goes to standard output.
    PrintJson({{"lines", csv.Lines}});
    return 0;
}

struct FindOptions
{
    std::string file, text, in = "both";
    bool matchCase = false;
};

int RunFind(const FindOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    // Any --in value other than the two named ones, including the default "both", searches both
    // reasons.
    const FindIn where = o.in == "overnights"  ? FindIn::Overnights
                         : o.in == "dayvisits" ? FindIn::DayVisits
                                               : FindIn::Both;
    const std::string text = FromCommandLine(o.text);
    FindWalk walk;
    // The walk is reset once, so the first Start begins a fresh search.
    walk.Reset();
    Json found = Json::array();
    // "Find Next" until the walk reaches the end of the calendar.
    while (state.HasCalendar() && walk.Start(state, prompter)) {
        // Step is repeated until it stops returning Continue; only Found leads to a recorded
        // match.
        FindWalk::Tick t;
        while ((t = walk.Step(state, text, o.matchCase, where)) == FindWalk::Tick::Continue) {
        }
        if (t != FindWalk::Tick::Found)
            break;
        // The position is read only after a Found tick.
        const std::size_t i = *walk.FindPosition;
        const TDayEntry& d = state.DayEntryList[i];
        Json match = {{"date", DateText(state, i)}, {"found", Text(FoundText(walk.LastMatch))}};
        // Only the reasons the match hit are added, so a day-visit-only match has no
        // overnight_reason key.
        if (walk.LastMatch.Overnight)
            match["overnight_reason"] = Text(d.OvernightReason);
        if (walk.LastMatch.DayVisit)
            match["day_visit_reason"] = Text(d.DayVisitReason);
        found.push_back(match);
        // A match at the end of the calendar is still recorded before the loop stops.
        if (walk.EndReached)
            break;
    }
    PrintJson(found);
    return 0;
}

struct ScanOptions
{
    std::string file, out, answer;
};

int RunScan(const ScanOptions& o)
{
    // Any word other than the three named ones maps to Cancel.
    const PromptButton reply = o.answer == "yes"   ? BtnYes
                               : o.answer == "all" ? BtnYesToAll
                               : o.answer == "no"  ? BtnNo
                                                   : BtnCancel;
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    // The final count goes to standard output, not to the message stream.
    ScriptedPrompter quiet;
    // Every question is answered with the same button whatever its three texts say; the int
    // callback does nothing.
    const ScanResult r = ScanExtendedOvernights(
        state, quiet, [reply](std::string_view, std::string_view, std::string_view) { return reply; },
        [](int) {});
    if (!r.Ran) {
        // When the scan did not run, the last message the quiet prompter was given becomes the
        // error.
        prompter.Show(PromptKind::Error, quiet.LastText());
        return 1;
    }
    // Totals are recounted after the scan's conversions so the written file carries the changed
    // calendar's totals.
    state.RecountTotals();
    if (!WriteClientFile(state, o.out, prompter))
        return 1;
    Json pairs = Json::array();
    for (const auto& [d, n] : r.Pairs)
        pairs.push_back({DateText(state, d), DateText(state, n)});
    PrintJson({{"message", Text(r.Message)}, {"converted", r.Converted}, {"pairs", pairs}});
    return 0;
}

struct IcsOptions
{
    std::string file, out;
};

int RunIcs(const IcsOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    // The current time is floored to whole seconds before it goes into the iCalendar text.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    if (!WriteOut(o.out, CalendarIcs(state, now)))
        return 1;
    // The event count comes from a separate call to CalendarEvents on the same state.
    PrintJson({{"events", CalendarEvents(state).size()}});
    return 0;
}

} // namespace

void AddCsvCommand(CLI::App& app)
{
    auto o = std::make_shared<CsvOptions>();
    CLI::App* cmd = app.add_subcommand("csv", "Writes the calendar as a CSV file, as the export dialog does");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("--out", o->out, "CSV file to write")->required()->type_name("OUT.csv");
    CsvColumns& c = o->columns;
    cmd->add_flag("--weekday", c.WeekDay, "Day of week column");
    // The reason and time column flags below need this one, so they cannot be given without it.
    CLI::Option* on = cmd->add_flag("--overnights", c.Overnights, "Days with an overnight, and its columns");
    cmd->add_flag("--on-reason", c.OvernightReason, "Overnight reason column")->needs(on);
    cmd->add_flag("--on-pickup", c.OvernightStart, "Overnight pickup time column")->needs(on);
    cmd->add_flag("--on-dropoff", c.OvernightEnd, "Overnight drop-off time column")->needs(on);
    CLI::Option* dv = cmd->add_flag("--dayvisits", c.DayVisits, "Days with a day visit, and its columns");
    cmd->add_flag("--dv-reason", c.DayVisitReason, "Day visit reason column")->needs(dv);
    cmd->add_flag("--dv-pickup", c.DayVisitStart, "Day visit pickup time column")->needs(dv);
    cmd->add_flag("--dv-dropoff", c.DayVisitEnd, "Day visit drop-off time column")->needs(dv);
    cmd->add_flag("--all-days", c.AllDays, "Every day of the calendar");
    cmd->add_flag("--clock-times", c.ClockTimes,
                  "Times as hh:mm text and an empty field for no time (default: hhmm numbers, 0 for no time)");
    cmd->add_option("--separator", o->separator, "comma, semicolon or one character")
        ->type_name("comma|semicolon|CHAR");
    SetRun(*cmd, [o] { return RunCsv(*o); });
}

void AddFindCommand(CLI::App& app)
{
    auto o = std::make_shared<FindOptions>();
    CLI::App* cmd =
        app.add_subcommand("find", "Lists every day whose reasons hold a text, in calendar order");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("text", o->text, "Text to find")->required();
    cmd->add_flag("--match-case", o->matchCase, "Letter case must match");
    cmd->add_option("--in", o->in, "Reasons searched")
        ->transform(Choice({"both", "overnights", "dayvisits"}));
    SetRun(*cmd, [o] { return RunFind(*o); });
}

void AddScanCommand(CLI::App& app)
{
    auto o = std::make_shared<ScanOptions>();
    CLI::App* cmd = app.add_subcommand(
        "scan", "Scans for possible extended overnights, answering every question the same");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("--out", o->out, "Client file to write")->required()->type_name("OUT.cdb");
    cmd->add_option("--answer", o->answer, "Answer to every question")
        ->required()
        ->transform(Choice({"yes", "all", "no", "cancel"}));
    SetRun(*cmd, [o] { return RunScan(*o); });
}

void AddIcsCommand(CLI::App& app)
{
    auto o = std::make_shared<IcsOptions>();
    CLI::App* cmd = app.add_subcommand("ics", "Exports the stays and day visits as an iCalendar file");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("--out", o->out, "iCalendar file to write")->required()->type_name("OUT.ics");
    SetRun(*cmd, [o] { return RunIcs(*o); });
}

} // namespace hs::cli
