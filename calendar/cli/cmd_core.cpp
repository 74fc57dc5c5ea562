#include "cli_common.h"

#include <iostream>

namespace hs::cli {

std::string JsonString(const std::string& bytes)
{
    return "\"" + bytes + "\"";
}

int RunNew(const std::vector<std::string>&) { return 1; }
int RunTotals(const std::vector<std::string>&) { return 1; }
int RunResave(const std::vector<std::string>&) { return 1; }

} // namespace hs::cli
