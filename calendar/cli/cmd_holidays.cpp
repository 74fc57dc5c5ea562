#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "holidays/holiday_rules.h"

#include <cstdio>
#include <iostream>
#include <map>

namespace hs::cli {

namespace {

std::string IsoDate(const CalendarState& state, std::size_t position)
{
    const TDayEntry& d = state.DayEntryList[position];
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", state.YearOf(position), MonthNumber0(d.Month) + 1, d.Day);
    return buf;
}

int Usage()
{
    std::cerr << "usage: calendar-cli holidays FILE.cdb --country us|uk|ca --year 1|2\n";
    return 1;
}

} // namespace

// The days of every row of a country's table in one year of the calendar in the file.
int RunHolidays(const std::vector<std::string>& args)
{
    if (args.size() != 5)
        return Usage();
    std::map<std::string, std::string> options;
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] != "--country" && args[i] != "--year")
            return Usage();
        options[args[i].substr(2)] = args[i + 1];
    }
    const std::map<std::string, Country> countries = {
        {"us", Country::UnitedStates}, {"uk", Country::UnitedKingdom}, {"ca", Country::Canada}};
    const auto country = countries.find(options["country"]);
    const std::string year = options["year"];
    if (country == countries.end() || (year != "1" && year != "2"))
        return Usage();

    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, args[0], prompter))
        return 1;
    const SelectedYear selected = SelectYear(state, year == "1");

    std::string out = "[";
    bool firstRow = true;
    for (const HolidayRow& row : HolidayTable(country->second)) {
        out += firstRow ? "" : ", ";
        firstRow = false;
        out += "{\"caption\": " + JsonString(std::string(row.Caption)) +
               ", \"tooltip\": " + JsonString(std::string(row.Tooltip)) + ", \"dates\": [";
        bool firstDate = true;
        for (std::size_t day : LocateRowDays(state, selected, row)) {
            out += firstDate ? "\"" : ", \"";
            firstDate = false;
            out += IsoDate(state, day) + "\"";
        }
        out += "]}";
    }
    std::cout << out << "]\n";
    return 0;
}

} // namespace hs::cli
