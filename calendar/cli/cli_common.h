#pragma once

#include <string>
#include <vector>

namespace hs::cli {

// Each command takes the arguments after its name and returns the exit status. JSON goes to standard
// output; errors are the system's message on standard error with status 1.
int RunNew(const std::vector<std::string>& args);
int RunTotals(const std::vector<std::string>& args);
int RunResave(const std::vector<std::string>& args);
int RunPattern(const std::vector<std::string>& args);
int RunHolidays(const std::vector<std::string>& args);

// JSON string literal of Windows-1252 bytes (converted to UTF-8, escaped).
std::string JsonString(const std::string& bytes);

} // namespace hs::cli
