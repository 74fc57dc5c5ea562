#include "cli_common.h"

#include "core/client_file.h"
#include "reports/hourly_distribution.h"

#include <memory>

namespace hs::cli {

namespace {

Json TablesJson(const WeekdayTotals& overnights, const WeekdayTotals& dayVisits)
{
    auto table = [](const WeekdayTotals& t) {
        Json rows = Json::array();
        for (const WeekdayRow& row : t)
            rows.push_back({row.Count, row.Minutes});
        return rows;
    };
    return {{"overnights", table(overnights)}, {"day_visits", table(dayVisits)}};
}

Json BarsJson(const std::vector<DayBar>& bars)
{
    Json list = Json::array();
    for (const DayBar& b : bars) {
        const char* shape = b.Shape == BarShape::Top      ? "top"
                            : b.Shape == BarShape::Bottom ? "bottom"
                                                          : "float";
        list.push_back({{"column", b.Column},
                        {"shape", shape},
                        {"start", b.Start},
                        {"slots", b.Slots},
                        {"flagged", b.Flagged}});
    }
    return list;
}

int RunHourly(const std::string& file)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, file, prompter))
        return 1;
    HourlyDistribution d(state);
    d.RunScreen();
    Json errors = Json::array();
    for (const std::string& line : d.ErrorList)
        errors.push_back(Text(line));
    Json passes = Json::array();
    for (const auto& bars : d.Bars)
        passes.push_back(BarsJson(bars));
    PrintJson({{"errors", errors},
               {"first_year", TablesJson(d.SavedFirstYearOvernights, d.SavedFirstYearDayVisits)},
               {"second_year", TablesJson(d.OvernightTable, d.DayVisitTable)},
               {"totals",
                {{"QTOTOVRNITES", state.QTOTOVRNITES},
                 {"QTOTOVRNITEMINS", state.QTOTOVRNITEMINS},
                 {"QTOTDAYVISITS", state.QTOTDAYVISITS},
                 {"QTOTDAYVISITMINS", state.QTOTDAYVISITMINS}}},
               {"passes", passes},
               {"assumed", {{"overnight", d.OvernightAssumed}, {"day_visit", d.DayVisitAssumed}}}});
    return 0;
}

} // namespace

void AddHourlyCommand(CLI::App& app)
{
    auto file = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand(
        "hourly", "Runs the hourly distribution of a client file: messages, weekday tables, totals and bars");
    cmd->add_option("file", *file, "Client file")->required()->type_name("FILE.cdb");
    SetRun(*cmd, [file] { return RunHourly(*file); });
}

} // namespace hs::cli
