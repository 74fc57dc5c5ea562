#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"

#include <memory>

namespace hs::cli {

namespace {

Json CountersJson(const TCounters& c)
{
    return {
        {"Days", c.Days},
        {"Overnights", c.Overnights},
        {"DayVisits", c.DayVisits},
        {"CustodialOvernights", c.CustodialOvernights},
        {"CustodialDays", c.CustodialDays},
        {"OvernightsText", Text(c.OvernightsText)},
        {"CustodialOvernightsText", Text(c.CustodialOvernightsText)},
        {"OvernightsPercent", Text(c.OvernightsPercent)},
        {"CustodialOvernightsPercent", Text(c.CustodialOvernightsPercent)},
        {"DayVisitsText", Text(c.DayVisitsText)},
        {"CustodialDaysText", Text(c.CustodialDaysText)},
        {"DayVisitsPercent", Text(c.DayVisitsPercent)},
        {"CustodialDaysPercent", Text(c.CustodialDaysPercent)},
    };
}

int RunTotals(const std::string& file)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, file, prompter))
        return 1;
    state.RecountTotals();
    PrintJson({{"first_year", CountersJson(state.Counters.FirstYear)},
               {"second_year", CountersJson(state.Counters.SecondYear)},
               {"both_years", CountersJson(state.Counters.BothYears)}});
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
