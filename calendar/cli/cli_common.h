#pragma once

#include "core/prompter.h"

#include <string>
#include <string_view>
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

// Shows every message on standard error (the system's text, "\n\r" as one line break) and takes the first
// button offered; the question box is answered No.
class StderrPrompter : public Prompter
{
public:
    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override;
    PromptButton AskQuestionBox(std::string_view line1, std::string_view line2) override;
    std::vector<std::string> messages;

protected:
    void Report(std::string_view text);
};

} // namespace hs::cli
