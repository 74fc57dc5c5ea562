/*
 * Reads a client file into a fresh CalendarState, writes it back to a second path, and prints a
 * JSON summary with the client name, the written file and the number of days.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"

#include <memory>

namespace hs::cli {

namespace {

struct ResaveOptions
{
    std::string in, out;
};

int RunResave(const ResaveOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    // The write runs only when the read succeeded. Either failure exits with status 1, after the
    // prompter has been given the reason.
    if (!ReadClientFile(state, o.in, prompter) || !WriteClientFile(state, o.out, prompter))
        return 1;
    PrintJson({{"client", Text(state.ClientName)},
               {"file", o.out},
               {"days", static_cast<int>(state.DayEntryList.size())}});
    return 0;
}

} // namespace

void AddResaveCommand(CLI::App& app)
{
    // Held in a shared_ptr so that the run callback, which outlives this function, still owns the
    // strings CLI11 fills in while parsing.
    auto o = std::make_shared<ResaveOptions>();
    CLI::App* cmd =
        app.add_subcommand("resave", "Reads a client file and writes it again as the calendar saves it");
    cmd->add_option("in", o->in, "Client file to read")->required()->type_name("IN.cdb");
    cmd->add_option("out", o->out, "Client file to write")->required()->type_name("OUT.cdb");
    SetRun(*cmd, [o] { return RunResave(*o); });
}

} // namespace hs::cli
