#include "cli_common.h"

#include <iostream>

namespace hs::cli {

// Replaced by the pattern engine's command.
int RunPattern(const std::vector<std::string>&)
{
    std::cerr << "pattern: not available in this build\n";
    return 1;
}

} // namespace hs::cli
