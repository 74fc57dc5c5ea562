/*
 * Holds two commands on the record of actual time kept in a client file's side file. `record`
 * reads the client file with that record and refuses a locked file. It then builds an
 * ActualRequest from the options, lets RecordActual add it or refuse it, and writes the whole
 * record back to the side file. `actual` reads the same pair and computes planned and actual
 * figures for a period, warning about records that no longer fit. It can also write the
 * differences as CSV, then prints every figure as one JSON object. Each run returns 0 when done
 * and 1 after the system's message on standard error.
 */
#include "cli_common.h"

#include "core/actual_file.h"
#include "core/client_file.h"
#include "core/file_commands.h"
#include "reports/actual_figures.h"
#include "reports/csv_export.h"
#include "reports/export_file.h"

#include <chrono>
#include <memory>

namespace hs::cli {

namespace {

// Raw option texts of `record`: date, what and by have passed their option's check or choice
// before RunRecord sees them, while pickup, dropoff and note come as typed.
struct RecordOptions
{
    std::string file, date, what, by, pickup, dropoff, note;
};

int RunRecord(const RecordOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    // Reading comes first, so a client file or side file that does not read is reported before the
    // lock is checked.
    if (!ReadWithActual(state, o.file, prompter))
        return 1;
    // Nobody may write a locked client file, nor what belongs to it.
    if (IsLockedFile(o.file)) {
        prompter.Show(PromptKind::Error,
                      "The client file " + o.file + " is locked: unlock it before recording actual time.");
        return 1;
    }
    // A text that ActualDateOf does not take ends the run here, before any request is built or
    // anything written.
    const auto date = ActualDateOf(o.date);
    if (!date) {
        prompter.Show(PromptKind::Error, o.date + " is no date.");
        return 1;
    }
    ActualRequest request;
    request.Date = *date;
    // "as-planned" leaves What at the request's default, which the --what help describes as
    // removing the day's records. Any other kind has already passed RecordKind.
    if (o.what != "as-planned")
        request.What = ActualWhatOf(o.what);
    // --by is optional, and Choice has already limited it to custodial, noncustodial or agreed.
    if (!o.by.empty())
        request.By = *ActualByOf(o.by);
    request.Pickup = o.pickup;
    request.Dropoff = o.dropoff;
    // Only the free note is converted to Windows-1252; pickup and dropoff go in as typed.
    request.Note = FromCommandLine(o.note);
    // The record's time stamp is cut down to whole seconds.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // An empty text means the record was accepted; any other text is the refusal, shown as the
    // error, and then nothing is written.
    const std::string refusal = RecordActual(state, request, now);
    if (!refusal.empty()) {
        prompter.Show(PromptKind::Error, refusal);
        return 1;
    }
    // Only the side file beside the client file is rewritten, with the whole record held in
    // memory; the client file itself stays as read.
    const std::filesystem::path side = ActualSideFileOf(o.file);
    const WriteResult written = WriteFileAtomically(side, ActualSideText(state.Actual));
    if (!written.ok) {
        prompter.Show(PromptKind::Error,
                      "Error!  Could not create file named\n\r" + side.string() + "\n\r" + written.reason);
        return 1;
    }
    PrintJson({{"recorded", o.what}, {"date", IsoText(request.Date)}});
    return 0;
}

struct ActualOptions
{
    // separator defaults to comma but is read only when --csv names a file.
    std::string file, period = "both", csv, separator = "comma";
};

Json CountsJson(const ActualCounts& c)
{
    return {{"overnights", c.Overnights}, {"day_visits", c.DayVisits}};
}

Json NullOr(const std::string& text)
{
    // An empty pickup or dropoff, which the options describe as as planned, prints as null rather
    // than as an empty string.
    return text.empty() ? Json(nullptr) : Text(text);
}

int RunActual(const ActualOptions& o)
{
    StderrPrompter prompter;
    std::optional<char> separator;
    // The separator is checked before the client file is read, so a bad one fails at once without
    // opening the file.
    if (!o.csv.empty()) {
        const std::string& sep = o.separator;
        // comma and semicolon are matched with SameText. Any other text goes to CsvSeparator as a
        // custom separator, to be accepted or refused there.
        const CsvSeparatorChoice choice = SameText(sep, "comma")       ? CsvSeparatorChoice::Comma
                                          : SameText(sep, "semicolon") ? CsvSeparatorChoice::Semicolon
                                                                       : CsvSeparatorChoice::Custom;
        separator = CsvSeparator(choice, FromCommandLine(sep));
        if (!separator) {
            prompter.Show(PromptKind::Error, kCsvSeparatorError);
            return 1;
        }
    }
    CalendarState state;
    if (!ReadWithActual(state, o.file, prompter))
        return 1;
    const ActualFigures f = ComputeActualFigures(state, CarePeriodOf(o.period));
    // Records that no longer fit are only warned about: the run goes on and they are left out of
    // the counts.
    for (const ActualEntry& e : f.NotFitting)
        prompter.Show(PromptKind::Warning, "The record " + std::string(ActualWhatName(e.What)) + " of " +
                                               IsoText(e.Date) +
                                               " no longer fits the plan and is not counted.");
    if (separator) {
        // The CSV file is written before the JSON, so a failed write ends with exit 1 and nothing
        // on standard output.
        if (const auto error =
                WriteExportFile(o.csv, ActualDifferencesCsv(state, f.Differences, *separator))) {
            prompter.Show(PromptKind::Error, ExportWriteFailedText(o.csv, *error));
            return 1;
        }
    }
    Json differences = Json::array();
    for (const ActualEntry& e : f.Differences) {
        const std::string_view by = ActualByName(e.By);
        differences.push_back({{"date", IsoText(e.Date)},
                               {"what", ActualWhatName(e.What)},
                               {"by", by.empty() ? Json(nullptr) : Json(by)},
                               {"pickup", NullOr(e.Pickup)},
                               {"dropoff", NullOr(e.Dropoff)},
                               {"note", Text(e.Note)}});
    }
    // Missed time is split into one counts object for each of the three causes; exercised is null
    // when the figures hold no value for it.
    PrintJson({{"period", o.period},
               {"planned", CountsJson(f.Planned)},
               {"actual", CountsJson(f.Actual)},
               {"missed",
                {{"custodial", CountsJson(f.MissedBy(ActualBy::Custodial))},
                 {"noncustodial", CountsJson(f.MissedBy(ActualBy::NonCustodial))},
                 {"agreed", CountsJson(f.MissedBy(ActualBy::Agreed))}}},
               {"extra", CountsJson(f.Extra)},
               {"changed", CountsJson(f.Changed)},
               {"exercised", f.ExercisedTenths ? Json(ExercisedText(*f.ExercisedTenths)) : Json(nullptr)},
               {"differences", differences}});
    return 0;
}

const CLI::Validator RecordKind(
    [](std::string& what) -> std::string {
        // Accepts as-planned or any word ActualWhatOf recognises; otherwise the message lists the
        // kinds and repeats the text given.
        return what == "as-planned" || ActualWhatOf(what)
                   ? std::string()
                   : "KIND is missed-overnight, missed-visit, extra-overnight, extra-visit, "
                     "changed-overnight, "
                     "changed-visit or as-planned: " +
                         what;
    },
    "KIND", "kind");

} // namespace

void AddRecordCommand(CLI::App& app)
{
    auto o = std::make_shared<RecordOptions>();
    CLI::App* cmd = app.add_subcommand(
        "record", "Records what really happened on a day beside the plan (in the client file's side file)");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("--date", o->date, "The day")->required()->check(IsoDateText)->type_name("YYYY-MM-DD");
    cmd->add_option("--what", o->what,
                    "missed-overnight, missed-visit, extra-overnight, extra-visit, changed-overnight, "
                    "changed-visit, or as-planned (removes the day's records)")
        ->required()
        ->check(RecordKind)
        ->type_name("KIND");
    cmd->add_option("--by", o->by, "Who caused a missed overnight or visit")
        ->transform(Choice({"custodial", "noncustodial", "agreed"}));
    cmd->add_option("--pickup", o->pickup, "Pickup time (extra or changed; none: as planned)")
        ->type_name("TIME");
    cmd->add_option("--dropoff", o->dropoff, "Drop-off time (extra or changed; none: as planned)")
        ->type_name("TIME");
    cmd->add_option("--note", o->note, "A note of up to 200 characters")->type_name("TEXT");
    SetRun(*cmd, [o] { return RunRecord(*o); });
}

void AddActualCommand(CLI::App& app)
{
    auto o = std::make_shared<ActualOptions>();
    CLI::App* cmd = app.add_subcommand(
        "actual", "Planned and actual time of a period: counts, missed time by who caused it, and every "
                  "difference");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("--period", o->period, "first, second or both (default)")
        ->transform(Choice({"first", "second", "both"}));
    cmd->add_option("--csv", o->csv, "Also write the period's differences to a CSV file")
        ->type_name("OUT.csv");
    cmd->add_option("--separator", o->separator,
                    "The CSV file's separator: comma, semicolon or one character")
        ->type_name("comma|semicolon|CHAR");
    SetRun(*cmd, [o] { return RunActual(*o); });
}

} // namespace hs::cli
