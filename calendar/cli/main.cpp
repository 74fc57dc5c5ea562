#include "cli_common.h"

#include <cstring>
#include <iostream>
#include <map>

namespace {

void Usage()
{
    std::cerr << "usage: calendar-cli <command> [arguments]\n"
                 "commands:\n"
                 "  new --client NAME --year YYYY --month MONTHNAME --out FILE.cdb\n"
                 "  totals FILE.cdb\n"
                 "  resave IN.cdb OUT.cdb\n"
                 "  pattern FILE.cdb --out OUT.cdb --kind overnight|dayvisit --type TYPE --weekdays LIST ...\n"
                 "  holidays FILE.cdb --country us|uk|ca --year 1|2\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        Usage();
        return 2;
    }
    const std::map<std::string, int (*)(const std::vector<std::string>&)> commands = {
        {"new", hs::cli::RunNew},         {"totals", hs::cli::RunTotals},     {"resave", hs::cli::RunResave},
        {"pattern", hs::cli::RunPattern}, {"holidays", hs::cli::RunHolidays},
    };
    const auto it = commands.find(argv[1]);
    if (it == commands.end()) {
        Usage();
        return 2;
    }
    return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
