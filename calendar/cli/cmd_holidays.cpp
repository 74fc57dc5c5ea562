/*
 * Lists the dates on which each holiday of one country falls in the first or second year of a
 * client file's calendar. It reads the file, then turns each row of the country's holiday table
 * into JSON with its caption, tooltip and dates.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "holidays/holiday_rules.h"

#include <cstdio>
#include <map>
#include <memory>

namespace hs::cli {

namespace {

struct HolidaysOptions
{
    std::string file, country, year;
};

// Same YYYY-MM-DD form as elsewhere; the month from MonthNumber0 is zero-based, hence the +1.
std::string IsoDate(const CalendarState& state, std::size_t position)
{
    const TDayEntry& d = state.DayEntryList[position];
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", state.YearOf(position), MonthNumber0(d.Month) + 1,
                  d.Day);
    return buf;
}

// The days of every row of a country's table in one year of the calendar in the file.
int RunHolidays(const HolidaysOptions& o)
{
    // The keys match the three words --country accepts.
    static const std::map<std::string, Country> countries = {
        {"us", Country::UnitedStates}, {"uk", Country::UnitedKingdom}, {"ca", Country::Canada}};
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    // "1" selects the first year and "2" the second.
    const SelectedYear selected = SelectYear(state, o.year == "1");

    Json rows = Json::array();
    for (const HolidayRow& row : HolidayTable(countries.at(o.country))) {
        Json dates = Json::array();
        // A row with no days in the year gets an empty dates array.
        for (std::size_t day : LocateRowDays(state, selected, row))
            dates.push_back(IsoDate(state, day));
        rows.push_back({{"caption", Text(row.Caption)}, {"tooltip", Text(row.Tooltip)}, {"dates", dates}});
    }
    PrintJson(rows);
    return 0;
}

} // namespace

void AddHolidaysCommand(CLI::App& app)
{
    auto o = std::make_shared<HolidaysOptions>();
    CLI::App* cmd =
        app.add_subcommand("holidays", "Lists the days of each holiday of a country in one calendar year");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("--country", o->country, "United States, United Kingdom or Canada")
        ->required()
        ->transform(Choice({"us", "uk", "ca"}));
    cmd->add_option("--year", o->year, "First or second year of the calendar")
        ->required()
        ->transform(Choice({"1", "2"}));
    SetRun(*cmd, [o] { return RunHolidays(*o); });
}

} // namespace hs::cli
