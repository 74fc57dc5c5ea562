#include "cli_common.h"

#include <iostream>

namespace hs::cli {

// Replaced by the holiday rules's command.
int RunHolidays(const std::vector<std::string>&)
{
    std::cerr << "holidays: not available in this build\n";
    return 1;
}

} // namespace hs::cli
