/*
 * Adds the "totals" command. It reads one client file, recounts its totals and streams them as one
 * JSON object holding three counter sets: the first year, the second year and both years.
 * WriteCounters writes each set as a nested object with a fixed key order. A read failure exits
 * with status 1 and prints nothing.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"

#include <memory>

namespace hs::cli {

namespace {

// Writes one counter set as an object after a key the caller has already written. The integer
// counts come first, then the ready-made text and percent strings.
void WriteCounters(JsonStream& j, const TCounters& c)
{
    j.Open('{')
        .Key("Days").Int(c.Days)
        .Key("Overnights").Int(c.Overnights)
        .Key("DayVisits").Int(c.DayVisits)
        .Key("CustodialOvernights").Int(c.CustodialOvernights)
        .Key("CustodialDays").Int(c.CustodialDays)
        .Key("OvernightsText").Text(c.OvernightsText)
        .Key("CustodialOvernightsText").Text(c.CustodialOvernightsText)
        .Key("OvernightsPercent").Text(c.OvernightsPercent)
        .Key("CustodialOvernightsPercent").Text(c.CustodialOvernightsPercent)
        .Key("DayVisitsText").Text(c.DayVisitsText)
        .Key("CustodialDaysText").Text(c.CustodialDaysText)
        .Key("DayVisitsPercent").Text(c.DayVisitsPercent)
        .Key("CustodialDaysPercent").Text(c.CustodialDaysPercent)
        .Close('}');
}

// Batch runs print this for thousands of files: written directly rather than built as a Json value first.
int RunTotals(const std::string& file)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, file, prompter))
        return 1;
    // Recounted after the read so that the printed counters follow the day list that was just
    // loaded.
    state.RecountTotals();
    JsonStream j;
    j.Open('{');
    WriteCounters(j.Key("first_year"), state.Counters.FirstYear);
    WriteCounters(j.Key("second_year"), state.Counters.SecondYear);
    WriteCounters(j.Key("both_years"), state.Counters.BothYears);
    j.Close('}').Print();
    return 0;
}

} // namespace

void AddTotalsCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("totals", "Prints the totals and percentages of a client file");
    cmd->add_option("file", *file, "Client file")->required()->type_name("FILE.cdb");
    SetRun(*cmd, [file] { return RunTotals(*file); });
}

} // namespace hs::cli
