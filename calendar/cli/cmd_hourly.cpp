/*
 * Runs the hourly distribution screen on a client file and streams one JSON object. The object
 * holds the screen's messages, the weekday tables of each year, the state's four totals, one bar
 * array per pass and the assumed flags. JsonStream writes values as they are reached instead of
 * building one large value first.
 */
#include "cli_common.h"

#include "core/client_file.h"
#include "reports/hourly_distribution.h"

#include <memory>

namespace hs::cli {

namespace {

Json TablesJson(const WeekdayTotals& overnights, const WeekdayTotals& dayVisits)
{
    // Each weekday row becomes a two-item array of count then minutes.
    auto table = [](const WeekdayTotals& t) {
        Json rows = Json::array();
        for (const WeekdayRow& row : t)
            rows.push_back({row.Count, row.Minutes});
        return rows;
    };
    return {{"overnights", table(overnights)}, {"day_visits", table(dayVisits)}};
}

// The bars of the four passes: thousands of items, written as they are walked.
void WriteBars(JsonStream& j, const std::vector<DayBar>& bars)
{
    j.Open('[');
    for (const DayBar& b : bars) {
        // Any shape other than Top or Bottom is written as "float".
        const char* shape = b.Shape == BarShape::Top      ? "top"
                            : b.Shape == BarShape::Bottom ? "bottom"
                                                          : "float";
        j.Open('{')
            .Key("column").Int(b.Column)
            .Key("shape").Text(shape)
            .Key("start").Int(b.Start)
            .Key("slots").Int(b.Slots)
            .Key("flagged").Bool(b.Flagged)
            .Close('}');
    }
    j.Close(']');
}

int RunHourly(const std::string& file)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, file, prompter))
        return 1;
    HourlyDistribution d(state);
    // RunScreen must run before its lists, tables and bars are read below.
    d.RunScreen();
    JsonStream j;
    j.Open('{').Key("errors").Open('[');
    for (const std::string& line : d.ErrorList)
        j.Text(line);
    j.Close(']');
    // The first year comes from the tables saved during the run; the second year comes from the
    // live tables left at its end.
    j.Key("first_year").Value(TablesJson(d.SavedFirstYearOvernights, d.SavedFirstYearDayVisits));
    j.Key("second_year").Value(TablesJson(d.OvernightTable, d.DayVisitTable));
    j.Key("totals").Value({{"QTOTOVRNITES", state.QTOTOVRNITES},
                           {"QTOTOVRNITEMINS", state.QTOTOVRNITEMINS},
                           {"QTOTDAYVISITS", state.QTOTDAYVISITS},
                           {"QTOTDAYVISITMINS", state.QTOTDAYVISITMINS}});
    j.Key("passes").Open('[');
    for (const auto& bars : d.Bars)
        WriteBars(j, bars);
    j.Close(']');
    j.Key("assumed").Value({{"overnight", d.OvernightAssumed}, {"day_visit", d.DayVisitAssumed}});
    // Nothing is printed until the outer object is closed.
    j.Close('}').Print();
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
