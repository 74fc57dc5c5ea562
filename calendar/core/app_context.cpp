/*
 * Supplies the real clock for AppContext: the local calendar date from localtime_r, and the system
 * time floored to whole seconds.
 */
#include "app_context.h"

#include <ctime>

namespace hs {

SimpleDate SystemToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::chrono::sys_seconds SystemNow()
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

} // namespace hs
